// Projectiles on a small level: whole 1/60 s steps, hitting the player, shapes in the way and the
// shooter's own shape, the impact frames and the end of a projectile without a picture.
#include "entities/projectile/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "entities/effects/particle.h"
#include "projectile_level.h"

namespace {

class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.Ready()); }

    // Flying along +x at 600 units a second (10 a step) from x, 20 high, `aside` off the player's
    // row in z; entity form.
    std::unique_ptr<Projectile> Shot(float x, float aside, float damage = 30.0f)
    {
        auto shot = std::make_unique<Projectile>(&level.texture, 8.0f, 600.0f, damage);
        shot->position = {x, 20.0f, -(500.0f + aside)};
        shot->direction = {1.0f, 0.0f, 0.0f};
        return shot;
    }

    ProjectileLevel level;
};

TEST_F(ProjectileTest, MovesInWholeStepsAndKeepsTheRestOfTheTime)
{
    auto shot = Shot(100.0f, 300.0f);
    EXPECT_FLOAT_EQ(shot->radius, -8.0f);
    shot->Update(0.01f);
    EXPECT_FLOAT_EQ(shot->position.x, 100.0f) << "shorter than a step: stays";
    shot->Update(0.01f);
    EXPECT_FLOAT_EQ(shot->position.x, 110.0f) << "one step of 1/60 s";
    EXPECT_NEAR(shot->stepTime, 0.02f - 1.0f / 60.0f, 1e-6f);
    shot->Update(0.05f);
    EXPECT_FLOAT_EQ(shot->position.x, 140.0f) << "three steps merged into one move";
    EXPECT_NEAR(shot->lifetime, 5.0f - 4.0f / 60.0f, 1e-5f);
}

TEST_F(ProjectileTest, HurtsItsTargetOnlyWhenPassingThroughItsShapeNearEnough)
{
    struct Case {
        float aside;
        float height;
        float shapeRadius;  // of the player's circle; the player's own radius stays 16
        bool hurts;
    };
    // The reach is one step (10) plus 1.5 x 16: a wider shape is never hit beyond 34 aside.
    const Case cases[] = {
        {0.0f, 20.0f, 16.0f, true},  {12.0f, 20.0f, 16.0f, true},  {20.0f, 20.0f, 16.0f, false},
        {25.0f, 20.0f, 30.0f, true}, {40.0f, 20.0f, 45.0f, false}, {0.0f, 0.0f, 16.0f, false},
        {0.0f, 42.0f, 16.0f, false}, {0.0f, 41.0f, 16.0f, true},
    };
    for (const Case& c : cases) {
        level.player().health = 100;
        static_cast<Collision::CollisionCircle*>(level.player().shape)->radius = c.shapeRadius;
        auto shot = Shot(400.0f, c.aside);
        shot->position.y = c.height;
        shot->target = &level.player();
        for (int i = 0; i < 30 && shot->impact == 0.0f; ++i)
            shot->Update(1.0f / 60.0f + 1e-4f);
        EXPECT_EQ(level.player().health, c.hurts ? 70 : 100) << c.aside << " " << c.height << " " << c.shapeRadius;
        EXPECT_EQ(shot->impact, c.hurts ? 1.0f : 0.0f);
        if (c.hurts) {
            EXPECT_LT(shot->position.x, 500.0f) << "stopped at the player";
        }
    }
}

TEST_F(ProjectileTest, FliesThroughItsShootersShapeAndWoundsAnotherEnemy)
{
    Enemy& enemy = level.AddEnemy(300.0f, 200.0f);
    struct Case {
        bool shooterIsEnemy;
        float impact;
        int32_t health;
    };
    for (const Case& c : {Case{true, 0.0f, 100}, Case{false, 1.0f, 70}}) {
        enemy.health = 100;
        auto shot = Shot(250.0f, -300.0f);
        shot->owner = c.shooterIsEnemy ? static_cast<Entity*>(&enemy) : &level.player();
        for (int i = 0; i < 8 && shot->impact == 0.0f; ++i)
            shot->Update(1.0f / 60.0f + 1e-4f);
        EXPECT_EQ(shot->impact, c.impact) << c.shooterIsEnemy;
        EXPECT_EQ(enemy.health, c.health) << c.shooterIsEnemy;
        if (!c.shooterIsEnemy) {
            EXPECT_LE(shot->position.x, 284.0f - 4.0f) << "at least 4 before the circle's edge";
            EXPECT_GT(shot->position.x, 260.0f);
        }
    }
}

TEST_F(ProjectileTest, ShowsItsImpactFramesAndGoesWhenOneIsMissing)
{
    sf::Texture impactFrame;
    impactFrame.create(4, 4);
    struct Case {
        int frames;  // impact frames given
        int updatesAfterTheHit;
    };
    // 1/20 s per impact frame: three steps of 1/60 s each.
    for (const Case& c : {Case{0, 1}, Case{1, 4}, Case{3, 10}}) {
        auto shot = Shot(400.0f, 0.0f);
        shot->target = &level.player();
        for (int i = 1; i <= c.frames; ++i)
            shot->frames[static_cast<std::size_t>(i)] = &impactFrame;
        int updates = 0;
        while (shot->impact == 0.0f && updates++ < 30)
            shot->Update(1.0f / 60.0f + 1e-4f);
        ASSERT_EQ(shot->impact, 1.0f);
        int after = 0;
        while (!shot->removed && after < 30) {
            shot->Update(1.0f / 60.0f + 1e-4f);
            ++after;
        }
        // Steps of 1/60 s add up to 1/20 s only to within a float's rounding: one update either way.
        if (c.frames == 0) {
            EXPECT_EQ(after, 1);
        } else {
            EXPECT_NEAR(after, c.updatesAfterTheHit, 1) << c.frames;
        }
    }
}

TEST_F(ProjectileTest, WithoutAPictureItEndsAtItsFirstStep)
{
    Projectile shot(nullptr, 8.0f, 600.0f, 10.0f);
    shot.position = {400.0f, 20.0f, -500.0f};
    shot.direction = {1.0f, 0.0f, 0.0f};
    shot.target = &level.player();
    shot.Update(0.005f);
    EXPECT_FALSE(shot.removed) << "no step yet";
    shot.Update(0.05f);
    EXPECT_TRUE(shot.removed);
    EXPECT_FLOAT_EQ(shot.position.x, 400.0f);
    shot.Draw();  // removed: draws nothing
}

// A player's shot landing after the hand was emptied throws the blood back toward the player's eye.
TEST_F(ProjectileTest, PlayersShotWithTheHandEmptiedBleedsTowardThePlayer)
{
    level.level.settings.particlesnumber = 100;
    Enemy& enemy = level.AddEnemy(300.0f, 500.0f);
    enemy.bloodTexture = &level.texture;
    level.player().currentWeapon = -1;
    auto shot = Shot(250.0f, 0.0f, 40.0f);
    shot->owner = &level.player();
    shot->position.x = 250.0f;
    shot->direction = {1.0f, 0.0f, 0.0f};
    level.player().position.x = 200.0f;  // behind the shot
    for (int i = 0; i < 8 && shot->impact == 0.0f; ++i)
        shot->Update(1.0f / 60.0f + 1e-4f);
    ASSERT_EQ(shot->impact, 1.0f);
    EXPECT_EQ(enemy.health, 60);
    int drops = 0;
    for (const auto& particle : level.map().particlesSecond)
        if (!particle->dead) {
            ++drops;
            EXPECT_LT(particle->velocity.x, 0.0f) << "back toward the player at x 200";
        }
    EXPECT_EQ(drops, 12) << "40 x 0.32, at least 4";
}

}  // namespace
