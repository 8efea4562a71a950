/*
 * Drives the menu and the world frame by frame with a fake keyboard and pad, and checks which
 * state is current after a pause, a resume, a new game and an ended game. A frame updates the
 * input first and then calls LateUpdate on the current state, where the switch takes place. The
 * tests write straight into fields such as the fade, the script wait and the pending level to
 * begin at the moment that matters.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "app/application.h"
#include "app/startup.h"
#include "core/settings/settings.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "support/fake_input_devices.h"
#include "support/files.h"
#include "support/test_renderer.h"
#include "world/map.h"

namespace {
// The frame counts in the tests depend on this step: with it, the fade before a new game is full
// at the ninth late update.
constexpr float kFrame = 0.04f;

// The three states over a small window; input comes from a fake keyboard and pad.
class StateChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gRenderer->IsUsable());
        gRenderer->input.devices = &devices;
        gRenderer->input.blockTimer = 0.0f;
        CreateGameStates(app);
    }
    void TearDown() override
    {
        // The fake devices are destroyed before the renderer, so its pointer to them is replaced
        // first.
        gRenderer->input.devices = &SystemInputDevices();
        // Deletes the states and the script engine here, while the renderer member still exists.
        app.DeleteInShutdownOrder();
        PlayerCarryOver = {};
        PlayerDefinitionName = "Player";
    }

    // One frame as the loop runs it, without drawing.
    void Frame()
    {
        gRenderer->input.Update(kFrame);
        CurrentGameState->LateUpdate(kFrame);
        // LateUpdate may just have switched states, so this looks at the state that is current
        // now; a world entered without a map gets an empty one.
        if (CurrentGameState == WorldState && WorldState->map == nullptr)
            WorldState->map = std::make_unique<Map>();  // keep a level while the test plays
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    void StartLevel()
    {
        WorldState->map = std::make_unique<Map>();
        // With the fade already over, the level can react to input from the first frame.
        WorldState->fade = 0.0f;
        CurrentGameState = WorldState;
    }

    ScopedWorkDir dir;
    TestRenderer renderer;
    FakeInputDevices devices;
    Application app;  // the states and the script engine; the renderer is the test's
};
}  // namespace

TEST_F(StateChangesTest, HeldStartPausesOnceAndDoesNotResumeUntilPressedAgain)
{
    StartLevel();
    devices.pad.buttons = PadButton::Start;
    Frame();
    EXPECT_EQ(CurrentGameState, MenuState);
    EXPECT_EQ(MenuState->returnTo, WorldState);

    Frames(40);  // the menu has long faded in; START is still held
    EXPECT_FLOAT_EQ(MenuState->fade, 0.0f);
    EXPECT_EQ(CurrentGameState, MenuState);
    EXPECT_EQ(MenuState->transitionTarget, 0);

    // One frame with the button up is needed for the next press to count as a new one.
    devices.pad.buttons = 0;
    Frame();
    devices.pad.buttons = PadButton::Start;
    // Twelve frames leave room for the menu's fade before the world takes over.
    Frames(12);
    EXPECT_EQ(CurrentGameState, WorldState);
}

TEST_F(StateChangesTest, EscapePausesOnlyWhileNoScriptWaits)
{
    StartLevel();
    gScriptEngine->waitTimer = 1.0f;
    devices.keysDown.insert(sf::Keyboard::Escape);
    Frame();
    EXPECT_EQ(CurrentGameState, WorldState);

    // Escape is let go for a frame, so the second try is a fresh press and differs from the first
    // only in the script's wait.
    devices.keysDown.clear();
    Frame();
    gScriptEngine->waitTimer = 0.0f;
    devices.keysDown.insert(sf::Keyboard::Escape);
    Frame();
    EXPECT_EQ(CurrentGameState, MenuState);
}

TEST_F(StateChangesTest, ResumeWithNothingRememberedStaysInTheMenu)
{
    MenuState->fade = 0.0f;
    ASSERT_EQ(MenuState->returnTo, nullptr);
    // With returnTo null there is no state to resume. The menu fades out, finds nothing to go to,
    // clears its target and fades in again, which fits into 20 frames, or 0.8 seconds.
    MenuState->ChangeState(2, "");
    Frames(20);
    EXPECT_EQ(CurrentGameState, MenuState);
    EXPECT_EQ(MenuState->transitionTarget, 0);
    EXPECT_FLOAT_EQ(MenuState->fade, 0.0f);  // faded out and back in
}

TEST_F(StateChangesTest, NewGameResetsTheRunAndMakesTheWorldCurrent)
{
    MenuState->fade = 0.0f;
    // Values unlike those of a fresh run, so that each reset can be seen below.
    gSettings->gravity = 320.0f;
    gSettings->timeScale = 0.25f;
    gScriptEngine->globalVariables["global.score"] = "7";
    PlayerCarryOver.health = 3;
    PlayerCarryOver.currentWeapon = 4;
    MenuState->ChangeState(1, "");
    for (int i = 0; i < 8; ++i) {
        gRenderer->input.Update(kFrame);
        MenuState->LateUpdate(kFrame);
        EXPECT_EQ(CurrentGameState, MenuState) << "frame " << i + 1;
    }
    gRenderer->input.Update(kFrame);
    MenuState->LateUpdate(kFrame);  // ninth late update: full fade
    EXPECT_EQ(CurrentGameState, WorldState);
    EXPECT_EQ(WorldState->pendingLevel, 0);
    EXPECT_FALSE(WorldState->inputReset);
    EXPECT_FLOAT_EQ(gSettings->gravity, 970.0f);
    EXPECT_FLOAT_EQ(gSettings->timeScale, 1.0f);
    EXPECT_TRUE(gScriptEngine->globalVariables.empty());
    EXPECT_EQ(PlayerCarryOver.health, 100);
    EXPECT_EQ(PlayerCarryOver.currentWeapon, -1);
    EXPECT_EQ(PlayerDefinitionName, "");
    EXPECT_EQ(MenuState->transitionTarget, 0);
}

TEST_F(StateChangesTest, EndedGameDropsTheLevelAndOpensTheMenu)
{
    StartLevel();
    // On a running map, -2 asks for the end of the game instead of a level.
    WorldState->map->pendingLevel = -2;
    gRenderer->input.Update(kFrame);
    WorldState->LateUpdate(kFrame);
    EXPECT_EQ(WorldState->map, nullptr);
    EXPECT_EQ(CurrentGameState, MenuState);
}
