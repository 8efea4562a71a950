#pragma once
// Gamepad 0 as the engine sees it: the record and button bits of the XInput gamepad state,
// filled on Linux from the window library's joystick 0.
#include <cstdint>

// Same fields, widths and order as XInput's gamepad state record.
struct PadState {
    uint32_t packet = 0;      // changes whenever any of the fields below changes
    uint16_t buttons = 0;     // PadButton bits
    uint8_t leftTrigger = 0;  // 0 released .. 255 fully pressed
    uint8_t rightTrigger = 0;
    int16_t leftX = 0;  // -32768 .. 32767, right is positive
    int16_t leftY = 0;  // up is positive
    int16_t rightX = 0;
    int16_t rightY = 0;

    bool operator==(const PadState&) const = default;
};

// XInput's button bits.
namespace PadButton {
constexpr uint16_t DpadUp = 0x0001;
constexpr uint16_t DpadDown = 0x0002;
constexpr uint16_t DpadLeft = 0x0004;
constexpr uint16_t DpadRight = 0x0008;
constexpr uint16_t Start = 0x0010;
constexpr uint16_t Back = 0x0020;
constexpr uint16_t LeftThumb = 0x0040;
constexpr uint16_t RightThumb = 0x0080;
constexpr uint16_t LeftShoulder = 0x0100;
constexpr uint16_t RightShoulder = 0x0200;
constexpr uint16_t A = 0x1000;
constexpr uint16_t B = 0x2000;
constexpr uint16_t X = 0x4000;
constexpr uint16_t Y = 0x8000;
}  // namespace PadButton

// One reading of a joystick in the window library's terms: axes in -100 .. 100 in the order
// X, Y, Z, R, U, V, PovX, PovY, and the first buttons.
struct JoystickReading {
    bool connected = false;
    float axes[8] = {};
    bool buttons[16] = {};
};

// Maps a reading of a pad with the usual Linux layout (buttons A, B, X, Y, LB, RB, Back, Start,
// Guide, left stick, right stick; triggers on Z and R; right stick on U and V) to the XInput
// record. The packet number is left 0. A reading that is not connected gives the zero state.
PadState PadStateFromJoystick(const JoystickReading& reading);

// Reads joystick 0 now. The packet number counts the changes seen by this function.
// The window library refreshes joysticks while it polls window events.
PadState ReadGamepad0();
