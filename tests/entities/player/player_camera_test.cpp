// The renderer's camera follows the player's eye, its weapon's kick and, with "movebob", its bobs.
#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "player_window_level.h"
#include "support/files.h"

namespace {

class PlayerCameraTest : public testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        OpenLevel();
        Player& p = player();
        p.position = {10.0f, 64.0f, 20.0f};
        p.height = 42.0f;
        // The roll of 1 here and the tilt of 2 add up to the 3 the camera must show.
        p.rotation = {5.0f, 0.0f, 1.0f};
        p.tilt = 2.0f;
        p.bobSide = 2.0f;
        p.bobVertical = 1.0f;
        p.breath = 0.5f;
        p.landingDip = -4.0f;
    }
    void TearDown() override { CloseLevel(); }

    ScopedWorkDir dir;
};

TEST_F(PlayerCameraTest, TheEyeIs32AboveTheFeetAndBobsOnlyWithMoveBobOutsideRetroMode)
{
    struct Case {
        const char* what;
        bool moveBob, retro;
        Vector3 eye;
    };
    // Bobbing: sideways along the camera's right (x at yaw 0), up by the dip, twice the breath and
    // twice the vertical bob.
    const Case cases[] = {
        {"bobbing", true, false, {12.0f, 64.0f + 32.0f - 4.0f + 1.0f + 2.0f, 20.0f}},
        {"no movebob", false, false, {10.0f, 96.0f, 20.0f}},
        {"retro mode", true, true, {10.0f, 96.0f, 20.0f}},
    };
    // With the bobs the eye is at 64 + 32 - 4 + 1 + 2 = 95 and two units to the side. Without them
    // the landing dip is dropped as well, which leaves 96. The roll and pitch are the same in
    // every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings->movebob = c.moveBob;
        world.map->playerRetro = c.retro;
        player().UpdateCamera(0.0f);
        EXPECT_FLOAT_EQ(gRenderer->cameraPosition[0], c.eye[0]);
        EXPECT_FLOAT_EQ(gRenderer->cameraPosition[1], c.eye[1]);
        EXPECT_NEAR(gRenderer->cameraPosition[2], c.eye[2], 1e-5f);
        EXPECT_FLOAT_EQ(gRenderer->pitch, 5.0f);
        EXPECT_FLOAT_EQ(gRenderer->roll, 3.0f);
    }
    // Dead: only the drop counts without the bobs.
    gSettings->movebob = false;
    // 64 + 32 - 18 = 78: the drop counts although the landing dip, still -4, does not.
    player().deathDrop = -18.0f;
    player().UpdateCamera(0.0f);
    EXPECT_FLOAT_EQ(gRenderer->cameraPosition[1], 78.0f);
}

TEST_F(PlayerCameraTest, TheKickOfTheWeaponInHandTurnsTheCameraUnlessASequenceHoldsIt)
{
    // The kick adds to the player's own view: pitch 5 + 3 = 8 and yaw 0 - 1 = -1.
    player().weapons[2].kickPitch = 3.0f;
    player().weapons[2].kickYaw = -1.0f;
    player().currentWeapon = 2;
    player().UpdateCamera(0.0f);
    EXPECT_FLOAT_EQ(gRenderer->pitch, 8.0f);
    EXPECT_FLOAT_EQ(gRenderer->yaw, -1.0f);

    // While this is set, UpdateCamera must leave the camera where it was. Following the player
    // would give a yaw of 89 and an x near 500.
    gRenderer->sequenceCamera = 1;
    player().position.x = 500.0f;
    player().rotation.y = 90.0f;
    player().UpdateCamera(0.0f);
    EXPECT_FLOAT_EQ(gRenderer->yaw, -1.0f);
    EXPECT_NE(gRenderer->cameraPosition[0], 500.0f);
    // Released again because the flag belongs to the global renderer, not to the player.
    gRenderer->sequenceCamera = 0;
}

}  // namespace
