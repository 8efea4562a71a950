// SIGINT and SIGTERM end the frame loop the way closing the window does, so the game
// shuts down in order and the log is complete.
#pragma once

void InstallStopSignals();
bool StopSignalReceived();
// The stop has been dealt with; a program that runs start-up more than once (the tests) starts
// the next one unstopped.
void ForgetStopSignal();
