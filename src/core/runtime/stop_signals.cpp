/*
 * Turns both signals into one flag that the program polls.
 */
#include "core/runtime/stop_signals.h"

#include <csignal>

namespace {
// A type that a signal handler may write; the handler does nothing beyond that.
volatile std::sig_atomic_t stopReceived = 0;

extern "C" void OnStopSignal(int)
{
    stopReceived = 1;
}
}  // namespace

void InstallStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalReceived()
{
    return stopReceived != 0;
}

void ForgetStopSignal()
{
    stopReceived = 0;
}
