/*
 * Drives InputState frame by frame: a test sets what the fake devices report, calls Update with a
 * frame time and checks held flags, one-frame edges, typed text and the cursor. Window events take
 * another way in, through RouteWindowEvent into the global EventQueue, which Update empties; raw
 * mouse motion gathers in the global RawMouseDelta. Focus and blockTimer decide whether a frame
 * reads the devices, and Reset starts such a block. Since edges come from comparing frames, the
 * number and order of Update calls is part of each test.
 */
#include "core/input/input_state.h"
#include "core/input/window_events.h"
#include "support/fake_input_devices.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

namespace {
using Key = sf::Keyboard;

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queue and the raw motion are globals and would carry over from the test before.
        EventQueue.clear();
        RawMouseDelta = {};
        input.devices = &devices;
        // With a block running, Update would not read the keys and buttons that the tests set.
        input.blockTimer = 0.0f;
    }
    void TearDown() override { EventQueue.clear(); }

    static sf::Event MouseMove(int x, int y)
    {
        // sf::Event keeps its data in a union, so the type has to match the member that is filled
        // in.
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = {x, y};
        return event;
    }
    static sf::Event Wheel(sf::Mouse::Wheel wheel, float delta)
    {
        sf::Event event;
        event.type = sf::Event::MouseWheelScrolled;
        event.mouseWheelScroll = {wheel, delta, 0, 0};
        return event;
    }

    // Declared before input, which holds a pointer to it, so it outlives input.
    FakeInputDevices devices;
    InputState input;
};

TEST_F(InputStateTest, KeyHeldOverTwoFramesIsPressedOnlyInTheFirst)
{
    devices.keysDown = {Key::W};
    input.Update(0.016f);
    EXPECT_TRUE(input.WasKeyPressed(Key::W));
    EXPECT_TRUE(input.keyHeld[Key::W]);
    // The key has not changed since the last frame: it is still held, but the press is over.
    input.Update(0.016f);
    EXPECT_FALSE(input.WasKeyPressed(Key::W));
    EXPECT_TRUE(input.keyHeld[Key::W]);
    devices.keysDown.clear();
    input.Update(0.016f);
    EXPECT_FALSE(input.keyHeld[Key::W]);
}

TEST_F(InputStateTest, MouseButtonsHaveDownAndUpEdges)
{
    devices.buttonsDown = {0};
    input.Update(0.016f);
    EXPECT_TRUE(input.mousePressed[0]);
    EXPECT_TRUE(input.IsMouseButtonDown(0));
    input.Update(0.016f);
    EXPECT_FALSE(input.mousePressed[0]);
    devices.buttonsDown.clear();
    input.Update(0.016f);
    EXPECT_TRUE(input.mouseReleased[0]);
    EXPECT_FALSE(input.IsMouseButtonDown(0));
    // A release lasts one frame, just like a press.
    input.Update(0.016f);
    EXPECT_FALSE(input.mouseReleased[0]);
}

TEST_F(InputStateTest, IndexesOutsideTheTablesReadAsNothing)
{
    devices.keysDown = {Key::A};
    devices.buttonsDown = {0};
    input.Update(0.016f);
    // KeySlots is the first index past the table. A key and a button are down, so a wrongly
    // wrapped or clamped index could hit something.
    for (int code : {-1, -100, InputState::KeySlots, 100000})
        EXPECT_FALSE(input.WasKeyPressed(code)) << code;
    for (int button : {-1, InputState::MouseSlots, 1 << 20})
        EXPECT_FALSE(input.IsMouseButtonDown(button)) << button;
}

TEST_F(InputStateTest, StickDeadZoneAndCursorStep)
{
    input.virtualCursor = {100.0f, 100.0f};
    // 0.19 * 32767 is cut to 6225, a deflection of 19 percent, which must not move the cursor on
    // either axis, in either direction or with either stick.
    const int16_t below = static_cast<int16_t>(0.19 * 32767);
    for (int16_t x : {below, static_cast<int16_t>(-below)})
        for (int16_t y : {below, static_cast<int16_t>(-below)}) {
            devices.pad.leftX = devices.pad.rightX = x;
            devices.pad.leftY = devices.pad.rightY = y;
            input.Update(0.016f);
        }
    EXPECT_EQ(input.virtualCursor, sf::Vector2f(100.0f, 100.0f));

    // Full deflection of one stick: 10 pixels a frame, whatever the frame time; up moves up.
    devices.pad = {};
    devices.pad.leftX = 32767;
    devices.pad.leftY = 32767;
    // Half a second gives the same step as 16 ms would: x goes from 100 to 110. A positive stick y
    // means up, while screen y grows downwards, so y goes from 100 to 90.
    input.Update(0.5f);
    EXPECT_FLOAT_EQ(input.virtualCursor.x, 110.0f);
    EXPECT_FLOAT_EQ(input.virtualCursor.y, 90.0f);

    // Both sticks add up.
    devices.pad.rightX = 32767;
    devices.pad.rightY = 0;
    devices.pad.leftY = 0;
    // leftX is still at full deflection from above, so the two sticks give 10 + 10 and x goes from
    // 110 to 130.
    input.Update(0.016f);
    EXPECT_FLOAT_EQ(input.virtualCursor.x, 130.0f);
}

TEST_F(InputStateTest, PadStateKeepsThePreviousFrame)
{
    devices.pad.buttons = PadButton::A;
    input.Update(0.016f);
    devices.pad.buttons = PadButton::B | PadButton::RightShoulder;
    input.Update(0.016f);
    EXPECT_EQ(input.previousPadState.buttons, PadButton::A);
    EXPECT_TRUE(input.IsPadButtonDown(PadButton::RightShoulder));
    // A mask with several buttons asks whether one of them is down: B is, while A belongs to the
    // previous frame.
    EXPECT_TRUE(input.IsPadButtonDown(PadButton::A | PadButton::B));
    EXPECT_FALSE(input.IsPadButtonDown(PadButton::A));
}

TEST_F(InputStateTest, ShiftTypesUpperCaseAndDigitSymbols)
{
    struct Case {
        int key;
        bool shift;
        const char* typed;
    };
    const Case cases[] = {
        {Key::A, false, "a"},         {Key::A, true, "A"},           {Key::Num9, true, "("},
        {Key::Num0, true, ")"},       {Key::Num2, true, "@"},        {Key::Num7, false, "7"},
        {Key::Hyphen, true, "_"},     {Key::Equal, true, "+"},       {Key::Slash, true, ""},
        {Key::Space, false, "space"}, {Key::Enter, false, "return"}, {Key::Tilde, false, "tilde"},
    };
    for (const Case& c : cases) {
        // Clears the held flags so that a key used in two cases running, like A, goes down afresh.
        // The time must not be zero, since Reset would then read the keys of the case before at
        // once; the next line ends the block.
        input.Reset(1.0f);
        input.blockTimer = 0.0f;
        devices.keysDown = {c.key};
        if (c.shift)
            devices.keysDown.insert(Key::LShift);
        input.Update(0.016f);
        EXPECT_EQ(input.GetTypedText(), c.typed) << c.key << (c.shift ? " with shift" : "");
    }
    devices.keysDown.clear();
    input.Update(0.016f);
    EXPECT_EQ(input.GetTypedText(), "");
}

TEST_F(InputStateTest, AnyKeyPressedCountsTextKeysOnlyWhenAsked)
{
    devices.keysDown = {Key::F1};
    input.Update(0.016f);
    EXPECT_TRUE(input.AnyKeyPressed(false));
    EXPECT_FALSE(input.AnyKeyPressed(true));
    // F1 stays down from the frame before, and Hyphen is the text key that goes down now.
    devices.keysDown = {Key::F1, Key::Hyphen};
    input.Update(0.016f);
    EXPECT_TRUE(input.AnyKeyPressed(true));
}

TEST_F(InputStateTest, SeveralMouseMovesInOneFrameLeaveTheLatest)
{
    // Mouse moves carry absolute positions, so the last one replaces the others and nothing is
    // added up.
    EventQueue = {MouseMove(10, 20), MouseMove(30, 40), MouseMove(50, 60)};
    input.Update(0.016f);
    EXPECT_EQ(input.virtualCursor, sf::Vector2f(50.0f, 60.0f));
    EXPECT_EQ(input.GetMousePosition(), sf::Vector2f(50.0f, 60.0f));
    EXPECT_TRUE(EventQueue.empty());
}

TEST_F(InputStateTest, QueuedVerticalWheelIsRoundedUp)
{
    // Events are rounded one by one: rounding the sum of -1.25 would give -1 and not 0. The
    // horizontal wheel does not count.
    EventQueue = {Wheel(sf::Mouse::VerticalWheel, 0.25f), Wheel(sf::Mouse::HorizontalWheel, 3.0f),
                  Wheel(sf::Mouse::VerticalWheel, -1.5f)};
    input.Update(0.016f);
    EXPECT_FLOAT_EQ(input.wheelDelta, 0.0f);  // ceil(0.25) + ceil(-1.5) = 1 - 1
}

TEST_F(InputStateTest, LosingFocusFreezesHeldClearsEdgesAndZeroesRawMotion)
{
    devices.keysDown = {Key::D};
    devices.buttonsDown = {1};
    input.Update(0.016f);
    input.hasFocus = false;
    RawMouseDelta = {5, 6};
    // The devices report everything as released, yet the held flags below stay set, because Update
    // does not read them without the focus.
    devices.keysDown.clear();
    devices.buttonsDown.clear();
    EventQueue = {MouseMove(1, 1)};
    input.Update(0.016f);

    EXPECT_TRUE(input.keyHeld[Key::D]);
    EXPECT_TRUE(input.mouseHeld[1]);
    EXPECT_FALSE(input.keyPressed[Key::D]);
    EXPECT_FALSE(input.WasKeyPressed(Key::D));
    // The raw table mouseHeld still says held, but the question methods answer no while the focus
    // is away.
    EXPECT_FALSE(input.IsMouseButtonDown(1));
    EXPECT_FALSE(input.AnyKeyPressed(false));
    EXPECT_EQ(RawMouseDelta.x, 0);
    EXPECT_EQ(RawMouseDelta.y, 0);
    EXPECT_TRUE(EventQueue.empty()) << "events must not pile up while the focus is away";
    input.relativeMouse = false;
    // The queued move to (1, 1) was thrown away and must not show here.
    EXPECT_EQ(input.GetMousePosition(), sf::Vector2f(0.0f, 0.0f));
}

TEST_F(InputStateTest, BlockHoldsTheCursorAtTheCentreUntilItRunsOut)
{
    input.Reset(0.1f);
    devices.pad.leftX = 32767;
    devices.keysDown = {Key::E};
    // Half of the block has passed, so neither the stick nor the key gets through.
    input.Update(0.05f);
    EXPECT_EQ(input.virtualCursor, sf::Vector2f(640.0f, 360.0f));
    EXPECT_EQ(devices.pointer, std::make_pair(640, 360));
    EXPECT_EQ(input.GetMousePosition(), sf::Vector2f(640.0f, 360.0f));
    EXPECT_FALSE(input.keyHeld[Key::E]);

    // Without focus the sticks still move the virtual cursor, and the pointer stays put.
    input.hasFocus = false;
    const int moves = devices.pointerMoves;
    input.Update(0.01f);
    // One full step of 10 from the centre at 640.
    EXPECT_FLOAT_EQ(input.virtualCursor.x, 650.0f);
    EXPECT_EQ(devices.pointerMoves, moves);
    input.hasFocus = true;

    // 0.05 + 0.05 uses up the block of 0.1, but this frame still counts as blocked, so E goes down
    // in the next one.
    input.Update(0.05f);  // runs the block out
    input.Update(0.016f);
    EXPECT_TRUE(input.WasKeyPressed(Key::E));
}

TEST_F(InputStateTest, WhatIsHeldOverABlockGoesDownOnlyOnceLetGo)
{
    devices.keysDown = {Key::F7};
    devices.buttonsDown = {0};
    input.Update(0.016f);
    input.Reset(0.1f);
    // Has to follow Reset, which clears the held flags. It marks F7 and button 0 as held already,
    // so the first frame after the block sees no change and reports no press.
    input.HoldWhatIsDown();
    devices.keysDown.insert(Key::E);  // goes down during the block: a press of its own
    input.Update(0.1f);               // runs the block out
    input.Update(0.016f);
    EXPECT_FALSE(input.WasKeyPressed(Key::F7));
    EXPECT_FALSE(input.MouseButtonWentDown(0));
    EXPECT_TRUE(input.keyHeld[Key::F7]);
    EXPECT_TRUE(input.WasKeyPressed(Key::E));

    devices.keysDown.clear();
    devices.buttonsDown.clear();
    // A frame with everything released ends the marking, and the next press counts again.
    input.Update(0.016f);
    EXPECT_TRUE(input.mouseReleased[0]);
    devices.keysDown = {Key::F7};
    devices.buttonsDown = {0};
    input.Update(0.016f);
    EXPECT_TRUE(input.WasKeyPressed(Key::F7));
    EXPECT_TRUE(input.MouseButtonWentDown(0));

    // Without the focus a key down is another window's.
    devices.keysDown = {Key::Space};
    input.Reset(0.1f);
    input.hasFocus = false;
    input.HoldWhatIsDown();
    EXPECT_FALSE(input.keyHeld[Key::Space]);
}

TEST_F(InputStateTest, ResetWithZeroReadsInputAtOnce)
{
    devices.keysDown = {Key::Space};
    input.Update(0.016f);
    input.Reset(0.0f);
    // No Update runs in between: Reset itself has read the keys.
    EXPECT_TRUE(input.keyHeld[Key::Space]);
    EXPECT_TRUE(input.WasKeyPressed(Key::Space)) << "held flags were cleared, so the key goes down again";
}

TEST_F(InputStateTest, RawMotionIsSubtractedUnlessBlockedOrUnfocused)
{
    RawMouseWindowProc(input, 10, 5);
    RawMouseWindowProc(input, 1, -2);
    // Motion is subtracted and adds up over calls: 0 - 10 - 1 = -11 and 0 - 5 + 2 = -3.
    EXPECT_EQ(RawMouseDelta.x, -11);
    EXPECT_EQ(RawMouseDelta.y, -3);

    input.blockTimer = 0.1f;
    input.relativeMouse = false;
    RawMouseWindowProc(input, 1, 1);
    EXPECT_EQ(RawMouseDelta.x, -12) << "a block in absolute mode keeps the motion";

    // In relative mode a block throws the motion away, including what had gathered before.
    input.relativeMouse = true;
    RawMouseWindowProc(input, 1, 1);
    EXPECT_EQ(RawMouseDelta.x, 0);
    EXPECT_EQ(RawMouseDelta.y, 0);

    input.blockTimer = 0.0f;
    input.hasFocus = false;
    RawMouseDelta = {3, 3};
    RawMouseWindowProc(input, 1, 1);
    // Set to zero, not 3 - 1 = 2.
    EXPECT_EQ(RawMouseDelta.x, 0);
}

TEST_F(InputStateTest, CenterMouseZeroesRawMotionEvenWithoutFocus)
{
    input.hasFocus = false;
    RawMouseDelta = {7, 8};
    input.CenterMouse();
    EXPECT_EQ(RawMouseDelta.x, 0);
    // The raw motion is cleared, but the pointer is not moved while another window has the focus.
    EXPECT_EQ(devices.pointerMoves, 0);
}

TEST_F(InputStateTest, PumpRoutesFocusWheelAndCloseAndQueuesTheRest)
{
    float wheel = 0.0f;
    sf::Event event;
    event.type = sf::Event::LostFocus;
    EXPECT_TRUE(RouteWindowEvent(input, event, wheel));
    EXPECT_FALSE(input.hasFocus);
    event.type = sf::Event::GainedFocus;
    RouteWindowEvent(input, event, wheel);
    EXPECT_TRUE(input.hasFocus);

    RouteWindowEvent(input, Wheel(sf::Mouse::VerticalWheel, 0.5f), wheel);
    RouteWindowEvent(input, Wheel(sf::Mouse::VerticalWheel, 1.0f), wheel);
    RouteWindowEvent(input, Wheel(sf::Mouse::HorizontalWheel, 4.0f), wheel);
    // SFML 2 reports a vertical wheel step with this older event as well as with
    // MouseWheelScrolled, so counting both would double it. The total is ceil(0.5) + ceil(1.0) =
    // 2, with nothing from the horizontal wheel.
    event.type = sf::Event::MouseWheelMoved;
    event.mouseWheel = {1, 0, 0};
    RouteWindowEvent(input, event, wheel);
    EXPECT_FLOAT_EQ(wheel, 2.0f);

    RouteWindowEvent(input, MouseMove(3, 4), wheel);
    // Focus and wheel events were dealt with on the spot, so the move is the one event left for
    // Update.
    ASSERT_EQ(EventQueue.size(), 1u);
    EXPECT_EQ(EventQueue[0].type, sf::Event::MouseMoved);

    event.type = sf::Event::Closed;
    // False is the answer for a closed window; the focus event above gave true.
    EXPECT_FALSE(RouteWindowEvent(input, event, wheel));
}
}  // namespace
