// Explosions on a small level: the blast falls off with distance to nothing at the radius, hurts
// shootable decorations fully, deals itself once, and the animation ends in removal.
#include "entities/projectile/explosion.h"

#include <gtest/gtest.h>

#include <memory>

#include "projectile_level.h"

namespace {

class ExplosionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.Ready()); }

    // At the player's feet (entity form), with the built-in damage 80 and radius 196.
    std::unique_ptr<Explosion> Blast()
    {
        auto blast = std::make_unique<Explosion>(&level.texture);
        blast->position = {500.0f, 0.0f, -500.0f};
        return blast;
    }

    ProjectileLevel level;
};

TEST_F(ExplosionTest, HurtsThePlayerLessWithDistanceAndNotAtTheRadius)
{
    struct Case {
        float distance;
        int32_t health;
    };
    for (const Case& c : {Case{0.0f, 20}, Case{98.0f, 60}, Case{195.0f, 100}, Case{196.0f, 100}}) {
        level.player().health = 100;
        auto blast = Blast();
        EXPECT_EQ(blast->damage, 80);
        EXPECT_FLOAT_EQ(blast->radius, 196.0f);
        blast->position.x += c.distance;
        blast->Update(0.01f);
        EXPECT_EQ(level.player().health, c.health) << c.distance;
        EXPECT_TRUE(blast->done);
    }
}

TEST_F(ExplosionTest, EnemiesTakeTheFalloffShootableDecorationsTheWholeDamage)
{
    Enemy& near = level.AddEnemy(600.0f, 500.0f);
    Enemy& edge = level.AddEnemy(695.0f, 500.0f, EntityKind::kDecoration);
    Enemy& solidOnly = level.AddEnemy(600.0f, 550.0f, EntityKind::kDecoration);
    solidOnly.shootable = false;
    Enemy& outside = level.AddEnemy(500.0f, 700.0f);
    auto blast = Blast();
    blast->Update(0.01f);
    EXPECT_EQ(near.health, 100 - 39);  // 80 - 80 / 196 x 100, truncated
    EXPECT_EQ(edge.health, 20);
    EXPECT_EQ(solidOnly.health, 100);
    EXPECT_EQ(outside.health, 100);
}

TEST_F(ExplosionTest, TwoBlastsAtOnePlaceEachDealTheirDamageOnceAndEndInDead)
{
    Enemy& tough = level.AddEnemy(500.0f, 500.0f);
    tough.health = 1000;
    auto first = Blast();
    auto second = Blast();
    // IDLE shows six images at 12 a second: half a second, then DEAD removes it.
    int updates = 0;
    while ((!first->removed || !second->removed) && updates < 100) {
        first->Update(0.05f);
        second->Update(0.05f);
        ++updates;
    }
    EXPECT_EQ(tough.health, 1000 - 2 * 80);
    EXPECT_TRUE(first->removed);
    EXPECT_GE(updates, 10);
    EXPECT_LE(updates, 12);
}

TEST_F(ExplosionTest, AnEmptyFrameListMeansTheBuiltInFramesAndTheSpriteIsCentred)
{
    const Explosion::FrameList none;
    Explosion blast(none);
    EXPECT_EQ(blast.customFrames, nullptr);
    EXPECT_TRUE(blast.alwaysVisible);
    ASSERT_EQ(blast.currentState->name, "IDLE");
    float lowest = 0.0f, highest = 0.0f;
    for (const sf::Vector3f& corner : blast.spriteQuad->positions) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    EXPECT_FLOAT_EQ(lowest, -highest);
    EXPECT_GT(highest, 0.0f);
    blast.Draw();  // no asset store: nothing to show, nothing read
}

}  // namespace
