#pragma once
// Raw mouse motion for mouse look. The renderer installs the hook when it creates its window and
// again for every re-created window, and dispatches the gathered motion at the start of each
// event pump, so that it is handled on the main thread like the window's own events.
#include "core/input/input_state.h"

// Starts (or restarts) listening for raw motion. False when the display offers no raw motion;
// mouse look then stays still and the game goes on.
bool InstallRawMouseHook();

// Hands every raw motion since the last call to RawMouseWindowProc.
void DispatchRawMouse(const InputState& input);
