#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/memory/huge_page_heap.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define STOREY_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define STOREY_OWN_ALLOCATOR 1
#endif
#endif

#ifndef STOREY_OWN_ALLOCATOR
namespace {

// Whether the mapping holding the address is advised for huge pages ("hg" in its VmFlags).
bool AdvisedAt(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        if (line.rfind("VmFlags:", 0) == 0) {
            if (inside)
                return line.find(" hg") != std::string::npos;
            continue;
        }
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || dash > space)
            continue;
        char* rest = nullptr;
        const std::uintptr_t begin = std::strtoull(line.c_str(), &rest, 16);
        if (rest != line.c_str() + dash)
            continue;
        const std::uintptr_t end = std::strtoull(line.c_str() + dash + 1, &rest, 16);
        if (rest != line.c_str() + space)
            continue;
        inside = at >= begin && at < end;
    }
    return false;
}

void Fail(const char* why, int code)
{
    std::fputs(why, stderr);
    std::exit(code);
}

// In a process of its own, as at the start of main: the heap has no freed memory yet that would
// serve the blocks before the new room does.
void PlaceThenCheckBlocks()
{
    if (!PlaceHeapOnHugePages(std::size_t{64} << 20))
        Fail("the heap was not placed\n", 1);
    std::vector<void*> blocks;
    for (int i = 0; i < 16384; ++i)
        blocks.push_back(std::malloc(1024));
    void* last = blocks.back();
    if (!AdvisedAt(last))
        Fail("a block allocated afterwards is not on huge pages\n", 2);
    for (void* block : blocks)
        std::free(block);
    if (!AdvisedAt(last))
        Fail("the advised heap shrank away when the blocks were freed\n", 3);
    std::exit(0);
}

}  // namespace
#endif

// The small blocks allocated after the call land on the advised part of the heap, and it stays
// advised after they are freed (the room is kept, the heap does not shrink below it).
TEST(HugePageHeapDeathTest, SmallBlocksAfterTheCallLandOnAdvisedHeapThatStays)
{
    EXPECT_FALSE(PlaceHeapOnHugePages(4096)) << "less than one huge page of room";
#ifdef STOREY_OWN_ALLOCATOR
    EXPECT_FALSE(PlaceHeapOnHugePages(std::size_t{64} << 20)) << "the sanitizer's allocator has no such heap";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlaceThenCheckBlocks(), ::testing::ExitedWithCode(0), "");
#endif
}
