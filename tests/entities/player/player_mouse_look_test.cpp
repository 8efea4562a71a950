// Mouse look: raw mouse motion or the right stick into yaw and pitch, with the sensitivities,
// inversions and pitch locks, and the weapon view's look sway.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "player_controls_level.h"

namespace {

// Writes a raw mouse motion into the global RawMouseDelta, runs the mouse look controller's late
// update and checks the player's yaw, pitch and weapon sway. At the stored sensitivity of 6, one
// count of motion is 0.15 degrees, which the numbers in the tests build on. Sway is switched off
// in SetUp and turned on by the one test that measures it.
class PlayerMouseLookTest : public PlayerControlsTest {
protected:
    void SetUp() override
    {
        PlayerControlsTest::SetUp();
        gSettings->weaponinertia = false;
        Poll();
    }

    void Look(int32_t dx, int32_t dy)
    {
        RawMouseDelta = {dx, dy};
        mouseLook().LateUpdate(0.01f);
    }
};

TEST_F(PlayerMouseLookTest, MotionTurnsByTheStoredSensitivitiesUnlessTheViewIsHeld)
{
    struct Case {
        const char* what;
        MouseDelta delta;
        std::function<void()> set;
        float yaw;
        float pitch;
        bool cleared = true;
    };
    // A motion of 10 counts gives 1.5 degrees. The stick works against the sign of its axis and
    // not in proportion: about half a push turns 1.5 degrees, a full one 4.5. Blocked input, lost
    // focus and key turning still use up the motion, so it cannot pile up and jerk the view later;
    // a sequence that holds the camera leaves it untouched.
    const Case cases[] = {
        {"mousex 6", {-10, 0}, nullptr, -1.5f, 0.0f},
        {"invertx", {-10, 0}, [] { gSettings->invertx = true; }, 1.5f, 0.0f},
        {"mousey 6", {0, 10}, nullptr, 0.0f, 1.5f},
        {"inverty", {0, 10}, [] { gSettings->inverty = true; }, 0.0f, -1.5f},
        {"camera speed", {-10, 0}, [] { gSettings->lookSpeedX = 2.0f; }, -3.0f, 0.0f},
        {"mousey 0 never pitches", {-10, 10}, [] { gSettings->mousey = 0.0f; }, -1.5f, 0.0f},
        {"mousex 0 turns nothing", {-10, 10}, [] { gSettings->mousex = 0.0f; }, 0.0f, 1.5f},
        {"retro", {0, 10}, [this] { world.map->playerRetro = true; }, 0.0f, 0.0f},
        {"no vertical look", {0, 10}, [this] { store->gameInfo.verticalLook = false; }, 0.0f, 0.0f},
        {"right stick when the mouse rests", {0, 0}, [] { gRenderer->input.padState.rightX = 16384; }, -1.5f, 0.0f},
        {"right stick pushed fully", {0, 0}, [] { gRenderer->input.padState.rightX = -32767; }, 4.5f, 0.0f},
        {"input blocked", {-10, 10}, [] { gRenderer->input.blockTimer = 0.1f; }, 0.0f, 0.0f},
        {"no focus", {-10, 10}, [] { gRenderer->input.hasFocus = false; }, 0.0f, 0.0f},
        {"key turning", {-10, 10}, [this] { world.map->playerTurn = true; }, 0.0f, 0.0f},
        {"a sequence holds the camera", {-10, 10}, [] { gRenderer->mouseLookSuspended = 1; }, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *gSettings = Settings("Config.ini");
        // The line above replaced all settings, so the choice made in SetUp has to be made again.
        gSettings->weaponinertia = false;
        store->gameInfo.verticalLook = true;
        world.map->playerRetro = false;
        world.map->playerTurn = false;
        gRenderer->mouseLookSuspended = 0;
        input().padState = {};
        input().blockTimer = 0.0f;
        input().hasFocus = true;
        player().rotation = {0.0f, 0.0f, 0.0f};
        if (c.set)
            c.set();
        Look(c.delta.x, c.delta.y);
        EXPECT_NEAR(player().rotation.y, c.yaw, 1e-4f);
        EXPECT_NEAR(player().rotation.x, c.pitch, 1e-4f);
        EXPECT_EQ(RawMouseDelta.x == 0 && RawMouseDelta.y == 0, c.cleared);
    }
}

TEST_F(PlayerMouseLookTest, YawWrapsAndPitchStopsAtTheMaximumLookAngle)
{
    player().rotation = {80.0f, 359.0f, 0.0f};
    // 359 + 1.5 = 360.5 wraps to 0.5, while the pitch goes from 80 to 81.5.
    Look(10, 10);
    EXPECT_NEAR(player().rotation.y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(player().rotation.x, 81.5f);
    Look(0, 100);
    EXPECT_FLOAT_EQ(player().rotation.x, 90.0f);
    gSettings->maxPitch = 60.0f;
    // Lowering the limit does not move the view by itself; the next motion does. 90 - 0.15 = 89.85
    // is then cut to 60.
    Look(0, -1);
    EXPECT_FLOAT_EQ(player().rotation.x, 60.0f);
    Look(0, -1000);
    EXPECT_FLOAT_EQ(player().rotation.x, -60.0f);
}

TEST_F(PlayerMouseLookTest, TheSwayTrailsTheLastTenStepsHalvedAndClamped)
{
    gSettings->weaponinertia = true;
    Look(-10, 10);  // steps of -1.5 and 1.5 degrees
    // A step of 1.5 degrees counts as a sample of 0.6. It is averaged over ten places even when it
    // is the first one, and then halved: 0.03.
    EXPECT_FLOAT_EQ(player().swayX, 0.6f * 0.1f * 0.5f);
    EXPECT_FLOAT_EQ(player().swayY, 0.6f * 0.1f * 0.5f);
    for (int frame = 0; frame < 12; ++frame)
        Look(-10, 10);
    EXPECT_NEAR(player().swayX, 0.6f * 0.5f, 1e-5f) << "ten samples at most";

    // The yaw step is 15000 degrees, far beyond the limit. The pitch step is 24000 * 0.15 = 3600
    // degrees, which is whole turns.
    Look(100000, 24000);  // the pitch goes round ten times and stays within reach
    EXPECT_FLOAT_EQ(player().swayX, -10.0f) << "clamped to 20, then halved";
    EXPECT_FLOAT_EQ(player().swayY, 10.0f);

    // A view model's inertia factor scales the samples and the limit.
    DefineWeapons(1);
    Weapon& gun = player().weapons[0];
    gun.hasViewModel = true;
    gun.inertiaScale = 0.5f;
    player().currentWeapon = 0;
    player().rotation.x = 0.0f;
    // The factor of 0.5 brings the limit from 20 down to 10, and halving gives 5.
    Look(100000, 0);
    EXPECT_FLOAT_EQ(player().swayX, -5.0f);

    gSettings->mousey = 0.0f;
    // The large pitch sample from two looks ago is still among the last ten, so the lock has to
    // drop the old samples too.
    Look(0, 100000);
    EXPECT_FLOAT_EQ(player().swayY, 0.0f) << "a locked pitch leaves no sway";
}

}  // namespace
