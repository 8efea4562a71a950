// After a threaded loop the OpenMP workers must take no core beside the rest of the program.
#pragma once

#include <cstddef>

// The threads this process has now, from its task list.
std::size_t ThreadsOfThisProcess();

// Expects the workers of the loop that just ended to be quiet: the gcc runtime ends them, so the
// thread count falls back to threadsBefore; the clang runtime keeps them asleep, so they burn
// almost no CPU time over a short wait.
void ExpectIdleWorkersQuiet(std::size_t threadsBefore);
