#pragma once
// Counts the calls of the global operator new made on the calling thread, for tests that check a
// path allocates nothing. The sanitizer build keeps its own operator new: there the count is not
// available.
#include <cstdint>

bool AllocationCountAvailable();
std::uint64_t AllocationsOnThisThread();
