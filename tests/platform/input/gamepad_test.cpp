/*
 * Checks how PadStateFromJoystick turns a joystick reading, with axes from -100 to 100, into
 * XInput-style stick, trigger and button values, each test altering a few fields of a reading and
 * comparing the result.
 */
#include "platform/input/gamepad.h"

#include <gtest/gtest.h>

namespace {
// Indices into JoystickReading::axes, so the order here must match that array's.
enum Axis { X, Y, Z, R, U, V, PovX, PovY };

// A pad at rest: a trigger axis left at 0 would count as half pulled (128 of 255), hence the -100.
JoystickReading Connected()
{
    JoystickReading reading;
    reading.connected = true;
    reading.axes[Z] = reading.axes[R] = -100.0f;  // triggers released
    return reading;
}
}  // namespace

TEST(Gamepad, NoPadReadsAsTheZeroState)
{
    // Never marked connected, so the axis and button set below must not show in the result.
    JoystickReading reading;
    reading.axes[X] = 100.0f;
    reading.buttons[0] = true;
    EXPECT_EQ(PadStateFromJoystick(reading), PadState{});
}

TEST(Gamepad, SticksAndTriggersTakeXInputRanges)
{
    JoystickReading reading = Connected();
    reading.axes[X] = 100.0f;
    reading.axes[Y] = 100.0f;  // down
    reading.axes[U] = -100.0f;
    reading.axes[V] = -50.0f;  // half up
    reading.axes[Z] = 100.0f;
    reading.axes[R] = 0.0f;
    const PadState pad = PadStateFromJoystick(reading);
    EXPECT_EQ(pad.leftX, 32767);
    // The vertical axis changes sign: down is positive in the reading, negative in the pad state.
    EXPECT_EQ(pad.leftY, -32767);
    EXPECT_EQ(pad.rightX, -32767);
    // Half of 32767 is 16383.5, rounded up; likewise the right trigger's 127.5 becomes 128.
    EXPECT_EQ(pad.rightY, 16384);
    EXPECT_EQ(pad.leftTrigger, 255);
    EXPECT_EQ(pad.rightTrigger, 128);
    EXPECT_EQ(PadStateFromJoystick(Connected()).leftTrigger, 0);
}

TEST(Gamepad, ButtonsAndHatBecomeXInputBits)
{
    // Button 8 has no bit and must leave the mask empty.
    const std::pair<int, uint16_t> buttons[] = {
        {0, PadButton::A},
        {1, PadButton::B},
        {2, PadButton::X},
        {3, PadButton::Y},
        {4, PadButton::LeftShoulder},
        {5, PadButton::RightShoulder},
        {6, PadButton::Back},
        {7, PadButton::Start},
        {8, 0},
        {9, PadButton::LeftThumb},
        {10, PadButton::RightThumb},
    };
    for (const auto& [button, bit] : buttons) {
        JoystickReading reading = Connected();
        reading.buttons[button] = true;
        EXPECT_EQ(PadStateFromJoystick(reading).buttons, bit) << button;
    }
    JoystickReading reading = Connected();
    reading.axes[PovX] = -100.0f;
    reading.axes[PovY] = 100.0f;
    EXPECT_EQ(PadStateFromJoystick(reading).buttons, PadButton::DpadLeft | PadButton::DpadDown);
    reading.axes[PovX] = 100.0f;
    reading.axes[PovY] = -100.0f;
    EXPECT_EQ(PadStateFromJoystick(reading).buttons, PadButton::DpadRight | PadButton::DpadUp);
}

TEST(Gamepad, OddAxisValuesStayInRange)
{
    JoystickReading reading = Connected();
    reading.axes[X] = 1e9f;
    reading.axes[Y] = -1e9f;
    // NaN fails every ordered comparison, and converting it to an integer is undefined, so it
    // needs handling apart from the range limits.
    reading.axes[U] = std::numeric_limits<float>::quiet_NaN();
    reading.axes[Z] = 1e9f;
    const PadState pad = PadStateFromJoystick(reading);
    EXPECT_EQ(pad.leftX, 32767);
    EXPECT_EQ(pad.leftY, 32767);
    EXPECT_EQ(pad.rightX, 0);
    EXPECT_EQ(pad.leftTrigger, 255);
}
