// Whether a window can be opened at all: without an X display the window library
// aborts the process instead of reporting the failure.
#pragma once

bool DisplayAvailable();
