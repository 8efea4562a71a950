#pragma once
// Keyboard, mouse and gamepad as the game sees them during one frame. The renderer holds the one
// live instance and its event pump calls Update once per frame; "Config.ini" reading makes a
// private one only for its key names.
#include "core/input/key_names.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_devices.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct MouseDelta {
    int32_t x = 0;
    int32_t y = 0;
};

// Raw mouse motion gathered since mouse look last took it (which sets it back to zero).
extern MouseDelta RawMouseDelta;

// The window events of this frame that the renderer's pump did not take itself; Update empties it.
extern std::vector<sf::Event> EventQueue;

class InputState {
public:
    static constexpr int KeySlots = 255;
    static constexpr int PolledKeys = 100;  // codes 100 and above are never polled
    static constexpr int MouseSlots = 10;
    static constexpr int PolledButtons = 3;
    static constexpr float StickDeadZone = 0.2f;
    static constexpr float StickCursorStep = 10.0f;  // pixels per frame at full deflection

    InputState();

    float blockTimer = 0.1f;  // seconds; while above 0 nothing but the pad reaches the game
    bool hasFocus = true;
    float wheelDelta = 0.0f;  // vertical notches this frame
    bool relativeMouse = true;
    PadState padState;
    PadState previousPadState;
    KeyNameMap KeyNames;
    bool keyHeld[KeySlots] = {};
    bool keyPressed[KeySlots] = {};
    bool mouseHeld[MouseSlots] = {};
    bool mousePressed[MouseSlots] = {};
    bool mouseReleased[MouseSlots] = {};
    sf::Vector2f virtualCursor;

    // Where keys, buttons, pad and pointer are read; never null.
    InputDevices* devices;

    void Update(float frameTime);
    bool Reset(float blockSeconds);
    // This frame's presses are spent, and the keys and buttons down now count as held: each goes
    // down again only once let go. A Reset forgets what is held, so a key still down when its
    // block runs out would read as a new press.
    void HoldWhatIsDown();
    sf::Vector2f GetMousePosition() const;
    bool IsMouseButtonDown(int button) const;
    // The button went down this frame (with focus).
    bool MouseButtonWentDown(int button) const;
    bool WasKeyPressed(int code) const;
    bool AnyKeyPressed(bool textKeysOnly) const;
    std::string GetTypedText() const;
    bool IsPadButtonDown(uint16_t mask) const;
    std::string GetKeyName(int code) const;
    int GetKeyCode(std::string_view name) const;
    bool CenterMouse();

private:
    void ReadStickCursor();
    void TakeQueuedEvents();
    void PollKeysAndButtons();
};

// One raw mouse motion as the replaced window procedure handled it: dropped (and the gathered
// motion zeroed) without focus or during an input block in relative mode, else subtracted from
// RawMouseDelta.
void RawMouseWindowProc(const InputState& input, int motionX, int motionY);
