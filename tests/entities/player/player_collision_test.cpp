// The player's body in a collision world of boxes and a ramp: steps, walls, falls, landings and
// ceilings, through whole player updates with keys from fake devices.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "entities/build/build_mode_switch.h"
#include "media/sound/sound_manager.h"
#include "player_controls_level.h"
#include "world/collision/collision_world.h"

namespace {

using K = sf::Keyboard;

class PlayerCollisionTest : public PlayerControlsTest {
protected:
    void SetUp() override
    {
        PlayerControlsTest::SetUp();
        // The player's current sound is released before its handle is overwritten, as the handle
        // would otherwise be lost. The short tone in its place lets landings be counted by sound
        // ids.
        ReleaseSound(player().landSound);
        player().landSound = LoadSound(WriteTone("land.wav", {1, 44100, 100}));
        Frames(1);  // settled on the ground
    }

    void Frames(int count, std::set<int> keys = {}, float dt = kDt)
    {
        // Keys are polled anew before each update, so a key in the set counts as held for the
        // whole run.
        for (int frame = 0; frame < count; ++frame) {
            Poll(keys);
            player().Update(dt);
        }
    }

    // A block 128 deep whose near face (toward the player) lies at z = 214, its top `height` above the ground.
    void BlockAhead(float height)
    {
        // The box is centred on z 150, and half its depth of 128 puts the near face at 150 + 64 =
        // 214. Its third coordinate is a centre, but its height is counted up from the base at 0.
        world.collisionWorld->AddBox(256.0f, 0.0f, 150.0f, 128.0f, 128.0f, height, Collision::kGroupMapGeometry, 0.0f,
                                     0.0f);
    }

    static constexpr float kDt = 1.0f / 128.0f;
    static constexpr float kGround = 0.1f;  // the feet rest this far above what they stand on
};

TEST_F(PlayerCollisionTest, AStepOf18IsClimbedAt128PerSecondAndAHigherBlockStopsTheWalk)
{
    BlockAhead(18.0f);
    int rising = 0;
    for (int frame = 0; frame < 128; ++frame) {
        const float before = player().position.y;
        Frames(1, {K::W});
        if (player().position.y > before)
            ++rising;
        // 128 units a second over a 128th of a second is one unit, so a block of 18 takes 18
        // rising frames. A jump straight to the top would fail here.
        EXPECT_LE(player().position.y - before, 128.0f * kDt + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(player().position.y, 18.0f + kGround, 1e-3f);
    EXPECT_EQ(rising, 18) << "one unit per frame of a 128th of a second";
    EXPECT_LT(player().position.z, 200.0f);
}

TEST_F(PlayerCollisionTest, ABlockHigherThanAStepIsAWall)
{
    BlockAhead(40.0f);
    Frames(128, {K::W});
    // The player's centre stops its radius of 16 before the face, at 230.
    EXPECT_NEAR(player().position.z, 214.0f + 16.0f, 0.5f);
    EXPECT_NEAR(player().position.y, kGround, 1e-3f);
}

TEST_F(PlayerCollisionTest, OnARampTheFeetFollowTheSurfaceAtOnce)
{
    // Rising toward -z from the ground at z = 224 to 32 at z = 160.
    Collision::CollisionSlope* ramp = world.collisionWorld->AddSlope(32.0f);
    // The ramp gains 32 units over 64, a slope of one half: at z 190 the surface is at (224 - 190)
    // * 0.5 = 17. The outline is set after the slope is created, hence the rebuild before it
    // enters the grid.
    ramp->outline = {{224.0f, 32.0f, 160.0f}, {288.0f, 32.0f, 160.0f}, {288.0f, 0.0f, 224.0f}, {224.0f, 0.0f, 224.0f}};
    ramp->Rebuild();
    world.collisionWorld->AddToGrid(ramp, Collision::kGroupMapGeometry);
    auto surface = [](float z) { return std::clamp((224.0f - z) * 0.5f, 0.0f, 32.0f); };
    for (int frame = 0; frame < 96; ++frame) {
        Frames(1, {K::W});
        const float z = player().position.z;
        // Only the middle of the ramp is compared, away from its foot and top edge. The margin of
        // 8 is what the slope gains over 16 units, the player's radius.
        if (z < 214.0f && z > 170.0f) {
            EXPECT_NEAR(player().position.y, surface(z) + kGround, 8.0f) << "at z " << z;
        }
    }
    // Guards the loop above: a player stuck at the foot would never enter the compared range, and
    // the test would pass without checking anything.
    EXPECT_LT(player().position.z, 180.0f);
    EXPECT_GT(player().position.y, 20.0f);
}

TEST_F(PlayerCollisionTest, AHardLandingDipsTheViewAndSoundsOnceAndALowDropDoesNeither)
{
    struct Case {
        float drop;
        bool hard;
    };
    for (const Case& c : {Case{64.0f, true}, Case{18.0f, false}}) {
        SCOPED_TRACE(c.drop);
        player().position.y = c.drop;
        const SoundId before = NextSoundId;
        // The dip comes and goes within the 128 frames, so its lowest value is collected on the
        // way.
        float lowest = 0.0f;
        for (int frame = 0; frame < 128; ++frame) {
            Frames(1);
            lowest = std::min(lowest, player().landingDip);
        }
        EXPECT_NEAR(player().position.y, kGround, 1e-3f);
        EXPECT_EQ(NextSoundId, before + (c.hard ? 1 : 0));
        EXPECT_FLOAT_EQ(lowest, c.hard ? -6.0f : 0.0f);
        EXPECT_FLOAT_EQ(player().landingDip, 0.0f) << "the dip comes back";
    }
}

TEST_F(PlayerCollisionTest, AJumpUnderALowCeilingStopsAtOnce)
{
    struct Case {
        float headroom;
        bool rises;
    };
    for (const Case& c : {Case{200.0f, true}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.headroom);
        const sf::Vector3f p = player().position;
        // The box starts at the head plus the headroom and reaches up from there.
        auto* ceiling = world.collisionWorld->AddBox(p.x, p.y + player().height + c.headroom, p.z, 64.0f, 64.0f, 20.0f,
                                                     Collision::kGroupMapGeometry, 0.0f, 0.0f);
        Frames(1);
        // The jump is started by hand. One frame at 256 a second asks for about 2 units, less than
        // the smaller headroom of 3, and yet that jump must end at once with its speed cleared.
        player().verticalVelocity = 256.0f;
        player().jumping = true;
        Frames(1);
        EXPECT_EQ(player().position.y > p.y, c.rises);
        if (!c.rises) {
            EXPECT_EQ(player().verticalVelocity, 0.0f);
        }
        Frames(128);
        EXPECT_NEAR(player().position.y, kGround, 1e-3f);
        EXPECT_FALSE(player().jumping);
        // Taken away so that the next case meets only its own ceiling.
        world.collisionWorld->RemoveFromGrid(ceiling, true);
    }
}

TEST_F(PlayerCollisionTest, InBuildModeThePlayerFliesAndSwitchedOffFallsAgain)
{
    SwitchBuildMode(player());
    ASSERT_NE(player().buildController, nullptr);
    // 64 frames are half a second, so 64 a second gives 32 units; the 32 frames with shift then
    // take back 16.
    Frames(64, {K::Space});
    EXPECT_NEAR(player().position.y, kGround + 32.0f, 0.5f) << "space raises at 64 a second";
    Frames(64);
    EXPECT_NEAR(player().position.y, kGround + 32.0f, 0.5f) << "no gravity while flying";
    Frames(32, {K::LShift});
    EXPECT_NEAR(player().position.y, kGround + 16.0f, 0.5f) << "shift lowers at 64 a second";

    SwitchBuildMode(player());
    // Two seconds, far more than a fall of 16 units needs.
    Frames(256);
    EXPECT_NEAR(player().position.y, kGround, 1e-3f) << "switched off, the player falls";
}

}  // namespace
