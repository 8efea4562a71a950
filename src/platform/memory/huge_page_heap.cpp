#include "platform/memory/huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Below the C library's threshold for blocks of their own, so they come from the heap's top.
constexpr std::size_t kProbeBlock = 64 << 10;

std::uintptr_t ProgramBreak()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}
}  // namespace

bool PlaceHeapOnHugePages(std::size_t room)
{
    if (room > static_cast<std::size_t>(INT_MAX) || room < kHugePage)
        return false;
    const std::uintptr_t before = ProgramBreak();
    if (before == static_cast<std::uintptr_t>(-1))
        return false;
    // The heap keeps this much beyond its top whenever it grows or trims.
    if (mallopt(M_TOP_PAD, static_cast<int>(room)) != 1)
        return false;
    // Allocates until the heap has grown by the room: at the start of the process a few blocks, as
    // the old top is small; where freed memory is waiting, as many as it takes to use it up. The
    // blocks are chained through their first bytes, so the probe needs no list of its own.
    const std::size_t limit = 2 * (room / kProbeBlock) + 64;
    void* chain = nullptr;
    for (std::size_t used = 0; used < limit && ProgramBreak() == before; ++used) {
        void* block = std::malloc(kProbeBlock);
        if (!block)
            break;
        *static_cast<void**>(block) = chain;
        chain = block;
    }
    while (chain) {
        void* next = *static_cast<void**>(chain);
        std::free(chain);
        chain = next;
    }
    // Only whole huge pages inside the new part; the kernel keeps small pages elsewhere.
    const std::uintptr_t low = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t high = ProgramBreak() & ~(kHugePage - 1);
    if (high <= low)
        return false;
    return madvise(reinterpret_cast<void*>(low), high - low, MADV_HUGEPAGE) == 0;
}
