/*
 * Checks how bullet holes and blood splats are spawned into the map's decal lists, each used as a
 * ring. A test starts on a level made for eight decals with the rings at 0, so spawns fill a list
 * from slot 0 and the one past its end takes slot 0 again. Queued draws stand in for the random
 * numbers, which makes sizes, maximum scales and turns exact. QuadSize reads only vertices, so a
 * splat's growth is checked through its quad's scale instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects_level.h"
#include "entities/effects/blood.h"
#include "entities/effects/bullet_hole.h"
#include "entities/effects/spawn_effects.h"
#include "media/mesh/mesh.h"

namespace {

class DecalSpawnTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running; EffectsLevel makes no lists or
        // textures when its level is not ready.
        ASSERT_TRUE(fx.Ready());
        wide.create(64, 32);
    }

    EffectsLevel fx{4, 8};
    sf::Texture wide;
};

// The random draw k of each reset sizes the hole at 0.0625 + 0.00125 k of the texture.
TEST_F(DecalSpawnTest, ABulletHoleIsASixteenthToAboutAFifthOfItsTexture)
{
    struct Case {
        int32_t k;
        sf::Vector2f size;
    };
    // Draw 50 gives 0.0625 + 0.0625 = 0.125, so the 64 x 32 texture makes a hole of 8 x 4; draw 99
    // gives 0.18625, so 11.92 x 5.96.
    for (const Case c : {Case{0, {4.0f, 2.0f}}, Case{50, {8.0f, 4.0f}}, Case{99, {11.92f, 5.96f}}}) {
        SCOPED_TRACE(c.k);
        fx.level.draws = {c.k};
        BulletHole* hole = SpawnBulletHole(&wide, {1.0f, 2.0f, 3.0f});
        ASSERT_NE(hole, nullptr);
        ASSERT_NE(hole->quad, nullptr);
        const sf::Vector2f size = QuadSize(*hole->quad, true);
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_EQ(hole->quad->texture, &wide);
        EXPECT_FALSE(hole->hidden);
        EXPECT_EQ(hole->position, sf::Vector3f(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(fx.level.draws.empty()) << "one draw per spawn once the list is full";
    }
}

TEST_F(DecalSpawnTest, TheSpawnPastTheCountReusesTheFirstBulletHoleAndItsQuadsComeFromThePool)
{
    std::vector<BulletHole*> spawned;
    for (int i = 0; i < 9; ++i)
        spawned.push_back(SpawnBulletHole(&wide, {static_cast<float>(i), 0.0f, 0.0f}));
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(spawned[i], fx.map().bulletHoles[i].get());
    EXPECT_EQ(spawned[8], spawned[0]);
    EXPECT_EQ(spawned[0]->position, sf::Vector3f(8.0f, 0.0f, 0.0f));
    // The pool owns the quad and the hole only points to it, so the search compares addresses.
    for (BulletHole* hole : spawned) {
        const auto& quads = DecalPool().quads;
        EXPECT_NE(std::find_if(quads.begin(), quads.end(), [&](auto& q) { return q.get() == hole->quad; }),
                  quads.end());
    }
}

TEST_F(DecalSpawnTest, TheNinthSplatOfEightReusesTheFirst)
{
    std::vector<Blood*> spawned;
    for (int i = 0; i < 8; ++i)
        spawned.push_back(SpawnBlood(&wide, {static_cast<float>(i), 0.0f, 0.0f}));
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(spawned[i], fx.map().bloodDecals[i].get());
        EXPECT_FALSE(spawned[i]->hidden);
    }
    // Its three draws: the kept value, the maximum size, the turn.
    fx.level.draws = {20, 50, 10};
    // Another texture than the first eight had, so the reused splat must change both its texture
    // and its vertices.
    Blood* ninth = SpawnBlood(&fx.square, {9.0f, 10.0f, 11.0f});
    EXPECT_EQ(ninth, spawned[0]);
    EXPECT_FLOAT_EQ(ninth->value, 6.0f);
    // Draw 50 gives 2 + 0.04 * 50 = 4, and draw 10 turns the splat by 3.6 * 10 = 36 degrees.
    EXPECT_FLOAT_EQ(ninth->maxSize, 4.0f);
    EXPECT_FLOAT_EQ(ninth->quad->rotation.y, 36.0f);
    EXPECT_EQ(ninth->quad->texture, &fx.square);
    EXPECT_EQ(ninth->position, sf::Vector3f(9.0f, 10.0f, 11.0f));
    EXPECT_EQ(QuadSize(*ninth->quad, true), sf::Vector2f(4.0f, 4.0f));
    EXPECT_EQ(spawned[1]->position, sf::Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(DecalSpawnTest, ASplatWidensOneUnitPerSecondToItsMaximumAndAReusedOneKeepsItsScale)
{
    // With a list of one, every spawn returns the same splat.
    fx.Remake(4, 1);
    fx.level.draws = {0, 50, 0};  // maximum 4.0
    Blood* splat = SpawnBlood(&wide, {});
    ASSERT_NE(splat, nullptr);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(1.0f, 1.0f, 1.0f));
    splat->Update(0.25f);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(1.25f, 1.0f, 1.25f));
    // From 1.25, eleven of these updates reach 4.0 and the other nine must change nothing.
    for (int i = 0; i < 20; ++i)
        splat->Update(0.25f);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(4.0f, 1.0f, 4.0f));

    // Reused with a smaller maximum it stays at the size it had grown to ...
    fx.level.draws = {0, 0, 25};  // maximum 2.0, a quarter turn
    EXPECT_EQ(SpawnBlood(&wide, {}), splat);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(4.0f, 1.0f, 4.0f));
    EXPECT_FLOAT_EQ(splat->quad->rotation.y, 90.0f);
    splat->Update(0.5f);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(4.0f, 1.0f, 4.0f));
    // ... and with a larger one grows on from there, passing it by less than one update's growth.
    fx.level.draws = {0, 99, 0};  // maximum 5.96
    SpawnBlood(&wide, {});
    // Grows through 4.5, 5.0 and 5.5 to 6.0: 5.5 is still below 5.96, so one more whole step is
    // added.
    for (int i = 0; i < 10; ++i)
        splat->Update(0.5f);
    EXPECT_EQ(splat->quad->scale, sf::Vector3f(6.0f, 1.0f, 6.0f));
}

TEST_F(DecalSpawnTest, RaisingTheSettingGrowsTheDecalListsOnTheNextSpawn)
{
    // The lists were made at 8, so only a spawn can bring them to the new count.
    fx.settings().decalsnumber = 10;
    BulletHole* hole = SpawnBulletHole(&wide, {});
    EXPECT_EQ(fx.map().bulletHoles.size(), 10u);
    EXPECT_EQ(hole, fx.map().bulletHoles[0].get());
    EXPECT_EQ(fx.map().bloodDecals.size(), 8u) << "each list grows on its own spawn";
    Blood* splat = SpawnBlood(&wide, {});
    EXPECT_EQ(fx.map().bloodDecals.size(), 10u);
    EXPECT_EQ(splat, fx.map().bloodDecals[0].get());
    // The added slots stay hidden until a spawn reaches them; these spawns took slot 0.
    for (size_t i = 8; i < 10; ++i) {
        EXPECT_TRUE(fx.map().bulletHoles[i]->hidden);
        EXPECT_TRUE(fx.map().bloodDecals[i]->hidden);
    }
    fx.settings().decalsnumber = 1000;
    SpawnBulletHole(&wide, {});
    EXPECT_GE(DecalPool().quads.size(), 1000u);
}

}  // namespace
