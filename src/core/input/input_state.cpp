/*
 * Turns polled devices and queued window events into the held and pressed flags the game asks
 * about during a frame. Update reads the pad first, then either throws the rest away (input block,
 * no focus) or drains EventQueue and polls keys and buttons; the const queries read what it left
 * behind. Presses are found by comparing a poll with the held arrays, so those must survive from
 * one Update to the next. RawMouseDelta is filled separately by RawMouseWindowProc, and
 * CenterMouse zeroes it.
 */
#include "core/input/input_state.h"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

MouseDelta RawMouseDelta;
std::vector<sf::Event> EventQueue;

namespace {
// The zone cuts off without rescaling: 6553 / 32767 is just under 0.2 and reads 0, while 6554
// already reads about 0.2.
float StickAxis(int16_t value)
{
    const float axis = static_cast<float>(value) / 32767.0f;
    return std::fabs(axis) < InputState::StickDeadZone ? 0.0f : axis;
}

// Letters and top-row digits are neighbouring codes (0 to 35), so one range covers both; numpad
// digits and space do not count.
bool IsTextKey(int code)
{
    return (code >= sf::Keyboard::A && code <= sf::Keyboard::Num9) || code == sf::Keyboard::Equal
           || code == sf::Keyboard::Hyphen;
}

// The motion is added with its sign turned, and held at the ends of the range instead of wrapping.
int32_t SubtractSaturating(int32_t total, int motion)
{
    // Widened first because the difference may not fit 32 bits: the lowest total less a motion of
    // 1 is -2147483649, which is then held at -2147483648.
    const int64_t result = static_cast<int64_t>(total) - motion;
    return static_cast<int32_t>(
        std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

InputState::InputState() : KeyNames(MakeKeyNames()), devices(&SystemInputDevices()) {}

void InputState::Update(float frameTime)
{
    // Must come before the new read, or both states would be equal and no pad change could be
    // seen. This stands ahead of the block and focus checks, so the pad stays live through both.
    previousPadState = padState;
    padState = devices->ReadPad();
    ReadStickCursor();

    if (blockTimer > 0.0f) {
        // The frame that uses up the timer is still blocked: 0.1 s at 0.04 s a frame gives 0.06,
        // 0.02, -0.02, so three Updates are blocked and the fourth polls.
        blockTimer -= frameTime;
        // Nothing of the blocked time may reach the game once the block ends.
        EventQueue.clear();
        CenterMouse();
        return;
    }

    // A press lasts one Update. Clearing comes before the focus check so that no press stays up
    // while the focus is away.
    std::fill(keyPressed, keyPressed + PolledKeys, false);
    std::fill(std::begin(mousePressed), std::end(mousePressed), false);
    std::fill(std::begin(mouseReleased), std::end(mouseReleased), false);

    if (!hasFocus) {
        // Events keep arriving while the window is in the background; keeping them would grow
        // the queue for as long as the focus stays away.
        EventQueue.clear();
        // The held flags are kept here: a key down before the focus went and still down at its
        // return is no new press.
        RawMouseDelta = {};
        return;
    }

    TakeQueuedEvents();
    PollKeysAndButtons();
}

void InputState::ReadStickCursor()
{
    // Both sticks add up, so two at full right move the cursor 20 pixels per Update, whatever
    // frameTime is. The y part is subtracted because window y grows downward.
    virtualCursor.x += StickCursorStep * (StickAxis(padState.leftX) + StickAxis(padState.rightX));
    virtualCursor.y -= StickCursorStep * (StickAxis(padState.leftY) + StickAxis(padState.rightY));
}

void InputState::TakeQueuedEvents()
{
    // The pump must store its own wheel sum after Update, since a sum stored earlier would be lost
    // here.
    wheelDelta = 0.0f;
    // In arrival order, so that the cursor ends where the latest move left it.
    for (const sf::Event& event : EventQueue) {
        // A move sets the cursor outright, replacing the stick step made earlier in the same
        // Update.
        if (event.type == sf::Event::MouseMoved)
            virtualCursor = {static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y)};
        else if (event.type == sf::Event::MouseWheelScrolled
                 && event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel)
            wheelDelta += std::ceil(event.mouseWheelScroll.delta);
    }
    EventQueue.clear();
}

void InputState::PollKeysAndButtons()
{
    for (int code = 0; code < PolledKeys; ++code) {
        if (devices->IsKeyDown(code)) {
            // Only the change from up to down counts: a key down for three polls gives pressed
            // true, false, false.
            if (!keyHeld[code])
                keyPressed[code] = true;
            keyHeld[code] = true;
        } else {
            keyHeld[code] = false;
        }
    }
    // Buttons also report their release, which keys do not. Slots 3 to 9 are never polled and stay
    // false.
    for (int button = 0; button < PolledButtons; ++button) {
        if (devices->IsMouseButtonDown(button)) {
            if (!mouseHeld[button])
                mousePressed[button] = true;
            mouseHeld[button] = true;
        } else {
            if (mouseHeld[button])
                mouseReleased[button] = true;
            mouseHeld[button] = false;
        }
    }
}

bool InputState::Reset(float blockSeconds)
{
    // With the held flags gone, a button down at this moment and let go during the block gives no
    // release.
    std::fill(std::begin(keyHeld), std::end(keyHeld), false);
    std::fill(std::begin(keyPressed), std::end(keyPressed), false);
    std::fill(std::begin(mouseHeld), std::end(mouseHeld), false);
    std::fill(std::begin(mousePressed), std::end(mousePressed), false);
    std::fill(std::begin(mouseReleased), std::end(mouseReleased), false);
    blockTimer = blockSeconds;
    // Without a block the poll happens at once, so keys already down come out as pressed before
    // Reset returns.
    if (blockSeconds == 0.0f)
        Update(0.0f);
    return true;
}

void InputState::HoldWhatIsDown()
{
    std::fill(std::begin(keyPressed), std::end(keyPressed), false);
    std::fill(std::begin(mousePressed), std::end(mousePressed), false);
    // Without the focus the keys are not the game's: nothing is polled then either.
    if (!hasFocus)
        return;
    // Joined with the old flag, not assigned: a button let go since the last Update stays held
    // here, so the next poll still reports its release.
    for (int code = 0; code < PolledKeys; ++code)
        keyHeld[code] = keyHeld[code] || devices->IsKeyDown(code);
    for (int button = 0; button < PolledButtons; ++button)
        mouseHeld[button] = mouseHeld[button] || devices->IsMouseButtonDown(button);
}

sf::Vector2f InputState::GetMousePosition() const
{
    // Tested before the focus, so a blocked window in relative mode reports its centre even in the
    // background.
    if (relativeMouse && blockTimer > 0.0f)
        return {static_cast<float>(devices->WindowWidth() / 2), static_cast<float>(devices->WindowHeight() / 2)};
    if (!hasFocus)
        return {0.0f, 0.0f};
    return virtualCursor;
}

bool InputState::IsMouseButtonDown(int button) const
{
    return hasFocus && button >= 0 && button < MouseSlots && mouseHeld[button];
}

bool InputState::MouseButtonWentDown(int button) const
{
    return hasFocus && button >= 0 && button < MouseSlots && mousePressed[button];
}

bool InputState::WasKeyPressed(int code) const
{
    // The range check lets callers pass the -1 that GetKeyCode gives for an unknown name; it
    // simply reads as not pressed.
    return hasFocus && code >= 0 && code < KeySlots && keyPressed[code];
}

bool InputState::AnyKeyPressed(bool textKeysOnly) const
{
    if (!hasFocus)
        return false;
    for (int code = 0; code < PolledKeys; ++code)
        if (keyPressed[code] && (!textKeysOnly || IsTextKey(code)))
            return true;
    return false;
}

std::string InputState::GetTypedText() const
{
    if (!hasFocus)
        return {};
    // One name per call, the first in the map's order and not in order of pressing: with "a" and
    // "1" pressed in the same frame, "1" is returned.
    const auto typed = std::find_if(KeyNames.begin(), KeyNames.end(), [this](const auto& entry) {
        return entry.second >= 0 && entry.second < KeySlots && keyPressed[entry.second];
    });
    if (typed == KeyNames.end())
        return {};
    const std::string& name = typed->first;
    if (!keyHeld[sf::Keyboard::LShift])
        return name;

    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // The digit is the index into the shifted row of a US keyboard: "2" picks '@' and "0"
        // picks ')'.
        static constexpr char shiftedDigits[] = ")!@#$%^&*(";
        return std::string(1, shiftedDigits[name[0] - '0']);
    }
    if (name == "-")
        return "_";
    if (name == "=")
        return "+";
    return {};
}

bool InputState::IsPadButtonDown(uint16_t mask) const
{
    // A mask of several buttons is true when any one of them is down.
    return (padState.buttons & mask) != 0;
}

std::string InputState::GetKeyName(int code) const
{
    // The first name in map order wins, so the grave key comes back as "tilde", not "~".
    for (const auto& [name, keyCode] : KeyNames)
        if (keyCode == code)
            return name;
    return "none";
}

int InputState::GetKeyCode(std::string_view name) const
{
    // The map's transparent comparison allows the lookup without building a string. Case counts:
    // "A" is not found and gives -1.
    const auto found = KeyNames.find(name);
    return found == KeyNames.end() ? -1 : found->second;
}

bool InputState::CenterMouse()
{
    if (hasFocus) {
        const int x = devices->WindowWidth() / 2;
        const int y = devices->WindowHeight() / 2;
        devices->MovePointer(x, y);
        // Set at once, so the cursor reads as centred without waiting for a move event.
        virtualCursor = {static_cast<float>(x), static_cast<float>(y)};
    }
    RawMouseDelta = {};
    return true;
}

void RawMouseWindowProc(const InputState& input, int motionX, int motionY)
{
    // Zeroed, not just skipped: motion gathered before the block would otherwise still be there
    // when it ends.
    if ((input.blockTimer > 0.0f && input.relativeMouse) || !input.hasFocus) {
        RawMouseDelta = {};
        return;
    }
    RawMouseDelta.x = SubtractSaturating(RawMouseDelta.x, motionX);
    RawMouseDelta.y = SubtractSaturating(RawMouseDelta.y, motionY);
}
