#pragma once
// Start-up as a row of steps with a look at the stop signals between them: a SIGTERM or
// SIGINT during start-up waits for the step under way, not for the whole start-up.
#include <functional>
#include <vector>

using StartupStep = std::function<void()>;

// Runs the steps in order; false, leaving the rest undone, when a stop signal has come before
// one of them.
bool RunStepsUntilStopped(const std::vector<StartupStep>& steps);
