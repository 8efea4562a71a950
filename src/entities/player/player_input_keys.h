// How the player's controllers read one binding: every key and button needs the window's focus,
// held tests also need input not to be blocked, and a binding of -1 never matches.
#pragma once

#include <cstdint>

#include "core/input/input_state.h"

namespace PlayerKeys {

inline bool Blocked(const InputState& input)
{
    return input.blockTimer > 0.0f;
}

inline bool Held(const InputState& input, int code)
{
    return input.hasFocus && !Blocked(input) && code >= 0 && code < InputState::KeySlots && input.keyHeld[code];
}

inline bool WentDown(const InputState& input, int code)
{
    return input.WasKeyPressed(code);
}

inline bool ButtonHeld(const InputState& input, int button)
{
    return input.hasFocus && !Blocked(input) && input.IsMouseButtonDown(button);
}

inline bool PadHeld(const InputState& input, uint16_t mask)
{
    return input.IsPadButtonDown(mask);
}

inline bool PadNewlyDown(const InputState& input, uint16_t mask)
{
    return (input.padState.buttons & mask) != 0 && (input.previousPadState.buttons & mask) == 0;
}

// Acts on the first frame of a press; a frame without it ends the press.
inline bool FirstFrameOf(bool pressed, bool& latch)
{
    const bool first = pressed && !latch;
    latch = pressed;
    return first;
}

// -1 .. 1; a deflection under the dead zone counts as none.
inline float Stick(int16_t value)
{
    const float axis = static_cast<float>(value) * 3.051851e-05f;
    return (axis < 0.0f ? -axis : axis) < InputState::StickDeadZone ? 0.0f : axis;
}

}  // namespace PlayerKeys
