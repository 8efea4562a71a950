// SIGINT and SIGTERM end the frame loop the way closing the window does, so the game
// shuts down in order and the log is complete.
#pragma once

void InstallStopSignals();
bool StopSignalReceived();
