/*
 * Keeps one raw motion listener for the program and passes each motion it drains to
 * RawMouseWindowProc.
 */
#include "core/input/raw_mouse_hook.h"

#include "platform/input/raw_mouse.h"

namespace {
RawMouseListener& Listener()
{
    static RawMouseListener listener;
    return listener;
}
}  // namespace

bool InstallRawMouseHook()
{
    return Listener().Open();
}

void DispatchRawMouse(const InputState& input)
{
    Listener().Drain([&input](int motionX, int motionY) { RawMouseWindowProc(input, motionX, motionY); });
}
