#include "support/idle_workers.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <thread>

std::size_t ThreadsOfThisProcess()
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

void ExpectIdleWorkersQuiet(std::size_t threadsBefore)
{
#if defined(KMP_VERSION_MAJOR)
    // Spinning, three workers would take about 300 ms of the wait.
    (void)threadsBefore;
    const std::clock_t cpuBefore = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuMs, 50.0);
#else
    // Ended threads leave the task list a moment after they are told to go.
    for (int wait = 0; wait < 200 && ThreadsOfThisProcess() > threadsBefore; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
#endif
}
