#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STOREY_OWN_OPERATOR_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STOREY_OWN_OPERATOR_NEW 0
#endif
#endif
#ifndef STOREY_OWN_OPERATOR_NEW
#define STOREY_OWN_OPERATOR_NEW 1
#endif

namespace {
thread_local std::uint64_t allocations = 0;
}

bool AllocationCountAvailable()
{
    return STOREY_OWN_OPERATOR_NEW != 0;
}

std::uint64_t AllocationsOnThisThread()
{
    return allocations;
}

#if STOREY_OWN_OPERATOR_NEW
// The library's array, nothrow and sized forms all come here; its operator delete frees with free().
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
#endif
