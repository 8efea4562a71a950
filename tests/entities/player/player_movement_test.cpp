// Walking along the view: easing, the speed limit, the yaw and the damping of the push velocity.
#include <gtest/gtest.h>

#include <cmath>

#include "player_controls_level.h"
#include "world/collision/collision_world.h"

namespace {

// Runs the movement controller by itself, with the wanted speeds written straight into the player,
// and checks its eased speeds, velocity and the player's position. The wanted speeds ease in, are
// turned by the yaw and cut to the speed limit, and the push velocity is damped in the same
// update. The input controller is not updated but must be present: its speedScale sets the limit,
// and without it the update moves nothing.
class PlayerMovementTest : public PlayerControlsTest {
protected:
    void Walk(float strafe, float forward, int frames, float dt)
    {
        for (int frame = 0; frame < frames; ++frame) {
            player().inputStrafe = strafe;
            player().inputForward = forward;
            movement().Update(dt);
        }
    }
};

TEST_F(PlayerMovementTest, SpeedEasesInWithinAnEighthOfASecondAndDiagonalsKeepIt)
{
    // Each frame of 1/64 s adds 16, an eighth of 128, so seven frames give 112 and the eighth
    // reaches full speed.
    Walk(0.0f, 128.0f, 7, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(movement().smoothForward, 112.0f);
    Walk(0.0f, 128.0f, 1, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(movement().smoothForward, 128.0f);

    // Both directions at 128 would make about 181 together; the velocity is cut back to 128 along
    // the same diagonal.
    Walk(128.0f, 128.0f, 20, 1.0f / 64.0f);
    const sf::Vector3f v = movement().velocity;
    EXPECT_NEAR(std::hypot(v.x, v.z), 128.0f, 0.01f);
    EXPECT_FLOAT_EQ(movement().smoothStrafe, 128.0f) << "the eased values stay; only the velocity is cut";

    // Halving the scale lowers the limit to 64 at once, without easing.
    inputController().speedScale = 0.5f;
    Walk(128.0f, 128.0f, 1, 1.0f / 64.0f);
    EXPECT_NEAR(std::hypot(movement().velocity.x, movement().velocity.z), 64.0f, 0.01f);
}

TEST_F(PlayerMovementTest, ForwardFollowsTheYawAndTheShapeFollowsThePlayer)
{
    struct Case {
        float yaw;
        sf::Vector3f velocity;
    };
    for (const Case& c : {Case{0.0f, {0.0f, 0.0f, -128.0f}}, Case{90.0f, {-128.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.yaw);
        movement().yaw = c.yaw;
        // Starting at full eased speed takes the easing out of the picture, so one frame of 0.5 s
        // moves the player exactly 64 units.
        movement().smoothForward = 128.0f;
        const sf::Vector3f start = player().position;
        Walk(0.0f, 128.0f, 1, 0.5f);
        // A quarter turn is written 1.57075, so "0" comes out a little off.
        EXPECT_NEAR(movement().velocity.x, c.velocity.x, 0.02f);
        EXPECT_EQ(movement().velocity.y, 0.0f);
        EXPECT_NEAR(movement().velocity.z, c.velocity.z, 0.02f);
        EXPECT_NEAR(player().position.x, start.x + 0.5f * c.velocity.x, 0.01f);
        EXPECT_NEAR(player().position.z, start.z + 0.5f * c.velocity.z, 0.01f);
        EXPECT_EQ(player().shape->position, player().position);
    }

    // The shape moves through the grid, yet no cast meets the player's own circle.
    const sf::Vector3f p = player().position;
    const CollisionRayHit hit =
        world.collisionWorld->RayCast(p + sf::Vector3f(-100.0f, 20.0f, 0.0f), p + sf::Vector3f(100.0f, 20.0f, 0.0f),
                                      0.0f, 0, 1, 2, 3, false, 4, nullptr);
    EXPECT_FALSE(hit.hit);
}

TEST_F(PlayerMovementTest, LowGravityDampsThePushAboutThreeTimesFaster)
{
    auto loss = [this](float gravity) {
        gSettings->gravity = gravity;
        player().pushVelocity = {100.0f, 40.0f, 0.0f};
        Walk(0.0f, 0.0f, 1, 0.01f);
        EXPECT_EQ(player().pushVelocity.y, 0.0f) << "the push lifts once";
        return 100.0f - player().pushVelocity.x;
    };
    // The loss goes with 1 / gravity, so the ratio of the losses is the gravity ratio turned
    // round, 970 / 320 or about 3.03. A gravity of 0 would divide by zero, hence the check below.
    EXPECT_NEAR(loss(320.0f) / loss(970.0f), 970.0f / 320.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(loss(0.0f))) << "no gravity counts as 1";

    // A slow push runs out evenly.
    gSettings->gravity = 970.0f;
    player().pushVelocity = {10.0f, 0.0f, -10.0f};
    Walk(0.0f, 0.0f, 1, 0.01f);
    // One step takes 2.5 percent and then a fixed 2.425: 10 becomes 9.75 and then 7.325. The fixed
    // part works towards zero from either sign.
    EXPECT_NEAR(player().pushVelocity.x, 10.0f * (1.0f - 0.025f) - 970.0f * 0.01f * 0.25f, 1e-4f);
    EXPECT_NEAR(player().pushVelocity.z, -(10.0f * (1.0f - 0.025f) - 970.0f * 0.01f * 0.25f), 1e-4f);
    // The same step gives 4.717, then 2.174, and the next would pass zero. The push must stop at
    // exactly zero there and not swing to the other side.
    Walk(0.0f, 0.0f, 10, 0.01f);
    EXPECT_EQ(player().pushVelocity, sf::Vector3f());
}

TEST_F(PlayerMovementTest, WithoutTheInputControllerNothingMoves)
{
    player().RemoveController("PLAYERINPUT");
    const sf::Vector3f start = player().position;
    // Even a push, which needs no input, must not move the player here.
    player().pushVelocity = {50.0f, 0.0f, 0.0f};
    Walk(0.0f, 128.0f, 5, 0.1f);
    EXPECT_EQ(player().position, start);
}

}  // namespace
