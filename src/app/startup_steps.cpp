/*
 * Polls for a stop signal before each step and again after the last, so false can also follow a
 * complete run.
 */
#include "app/startup_steps.h"

#include "core/runtime/stop_signals.h"

bool RunStepsUntilStopped(const std::vector<StartupStep>& steps)
{
    for (const StartupStep& step : steps) {
        if (StopSignalReceived())
            return false;
        step();
    }
    return !StopSignalReceived();
}
