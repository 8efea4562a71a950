#pragma once
// What a threaded loop does about the OpenMP workers it leaves idle. Idle workers spin for a
// while before they sleep (the clang runtime for 200 ms, even when paused), and the runtime takes
// its wait policy only from the environment, so each loop settles it itself.
#include <omp.h>

// Before a threaded loop: with the clang runtime, workers of this thread's teams sleep as soon as
// they are idle.
inline void LetIdleWorkersSleepAtOnce()
{
#if defined(KMP_VERSION_MAJOR)
    kmp_set_blocktime(0);
#endif
}

// After the last threaded loop of a task: ends the idle workers, so nothing spins beside the work
// that follows. The next threaded loop starts them again.
inline void EndIdleWorkers()
{
    omp_pause_resource_all(omp_pause_soft);
}
