/*
 * Turns joystick 0 into an XInput-style pad record. ReadGamepad0 collects the raw axes and
 * buttons, PadStateFromJoystick maps them without keeping any state, and ReadGamepad0 then numbers
 * the result by comparing it with the previous one. That previous record and the counter are
 * shared by all callers.
 */
#include "platform/input/gamepad.h"

#include <SFML/Window/Joystick.hpp>

#include <algorithm>
#include <cmath>

namespace {
// -100 .. 100 to XInput's signed 16-bit stick range.
int16_t StickValue(float percent)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (!std::isfinite(percent))
        return 0;
    const float scaled = std::round(percent * 327.67f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// The library reports a released trigger as -100 and a full one as 100.
uint8_t TriggerValue(float percent)
{
    if (!std::isfinite(percent))
        return 0;
    // Shifts the range to 0 .. 200 before scaling: -100 gives 0, 0 gives 127.5 rounded to 128, and
    // 100 gives 255.
    const float scaled = std::round((percent + 100.0f) * 255.0f / 200.0f);
    return static_cast<uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

// Indices into JoystickReading::axes. The order must match sf::Joystick::Axis, because
// ReadGamepad0 casts the same index to that type.
enum Axis { X, Y, Z, R, U, V, PovX, PovY };

// Button numbers of the usual Linux pad layout, in XInput's bits.
constexpr uint16_t ButtonBits[] = {
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    PadButton::Back,
    PadButton::Start,
    0 /* guide: XInput does not report it */,
    PadButton::LeftThumb,
    PadButton::RightThumb,
};
}  // namespace

PadState PadStateFromJoystick(const JoystickReading& reading)
{
    PadState state;
    if (!reading.connected)
        return state;
    const float* axes = reading.axes;
    // The library's vertical axes grow downwards, XInput's upwards.
    state.leftX = StickValue(axes[X]);
    state.leftY = StickValue(-axes[Y]);
    state.rightX = StickValue(axes[U]);
    state.rightY = StickValue(-axes[V]);
    state.leftTrigger = TriggerValue(axes[Z]);
    state.rightTrigger = TriggerValue(axes[R]);

    // Buttons beyond the table are ignored, and the guide's 0 entry changes nothing.
    for (size_t i = 0; i < std::size(ButtonBits); ++i)
        if (reading.buttons[i])
            state.buttons |= ButtonBits[i];
    // The hat arrives as two axes, so a diagonal sets two bits: PovX 100 with PovY -100 gives
    // 0x0008 | 0x0001 = 0x0009.
    if (axes[PovX] < -50.0f)
        state.buttons |= PadButton::DpadLeft;
    if (axes[PovX] > 50.0f)
        state.buttons |= PadButton::DpadRight;
    if (axes[PovY] < -50.0f)
        state.buttons |= PadButton::DpadUp;
    if (axes[PovY] > 50.0f)
        state.buttons |= PadButton::DpadDown;
    return state;
}

PadState ReadGamepad0()
{
    static PadState last;
    static uint32_t packet = 0;

    JoystickReading reading;
    reading.connected = sf::Joystick::isConnected(0);
    if (reading.connected) {
        for (int axis = 0; axis < 8; ++axis) {
            const auto a = static_cast<sf::Joystick::Axis>(axis);
            if (sf::Joystick::hasAxis(0, a))
                reading.axes[axis] = sf::Joystick::getAxisPosition(0, a);
        }
        // An absent trigger axis reads as released, not as half pressed.
        if (!sf::Joystick::hasAxis(0, sf::Joystick::Z))
            reading.axes[Z] = -100.0f;
        if (!sf::Joystick::hasAxis(0, sf::Joystick::R))
            reading.axes[R] = -100.0f;
        for (unsigned button = 0; button < std::size(reading.buttons); ++button)
            reading.buttons[button] = sf::Joystick::isButtonPressed(0, button);
    }

    PadState state = PadStateFromJoystick(reading);
    // The comparison covers the packet field too, so the old number is copied first; otherwise
    // every reading after the first change would look new.
    state.packet = last.packet;
    if (!(state == last))
        state.packet = ++packet;
    last = state;
    return state;
}
