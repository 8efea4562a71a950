#pragma once
// Every unit-test process that talks to X gets an X server of its own (Xvfb), started the first time
// the process opens a display, so tests that draw run side by side and the thousands that never
// draw start no server. A DISPLAY the process inherits is dropped at start.
#include <string>

// ":N", the process's own display, started now if it is not running yet; empty when Xvfb did not
// start. Also sets DISPLAY to it.
const std::string& TestDisplay();
