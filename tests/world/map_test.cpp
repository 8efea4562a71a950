/*
 * Builds levels directly and checks the state their constructor leaves behind, with no map file
 * read and no frame run. Each test first changes the fixture's settings, the start values or the
 * collision world, then calls Make and inspects the result. The constructor reaches the settings
 * through a global pointer and changes the collision world it is given, so a level depends on
 * both. It needs a working GL context too, which SetUp checks before anything else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// A level as the world state makes it, over settings of its own and a collision world.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        gSettings = &settings;
    }
    // This runs even when SetUp stops at its assertion. A level held by a test body is already
    // destroyed by now, so it never outlives the settings pointer.
    void TearDown() override
    {
        gSettings = nullptr;
        // Building a level writes to these global start values, so without the reset one test's
        // speed factor would carry over into the next.
        PlayerStartValues = {};
    }

    // Settings count at the moment of this call; changing them afterwards does not resize a level
    // that already exists.
    std::unique_ptr<Map> Make(int32_t level = 0, const Map::VariableTable& globals = {})
    {
        return std::make_unique<Map>(world, level, globals);
    }

    // Members are built from top to bottom and destroyed in reverse, so the work directory and
    // display facts are there before the GL scope and the settings, and outlast them.
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    CollisionWorld world;
};

TEST_F(MapTest, NewLevelHasNineZeroedStoreysAClearedWorldAndThePlayer)
{
    // Shapes left from an earlier level: three circles filed in the grid and one box, all of which
    // the new level must clear.
    for (int i = 0; i < 3; ++i)
        world.AddToGrid(world.AddCircle(10.0f, 10.0f), 1);
    world.AddBox(100, 0, 100, 64, 64, 64, 0, 0, 0);
    PlayerStartValues = {20, 160, 0.0f, 1.5f};
    settings.eyeHeight = 40.0f;

    auto map = Make(3, {{"global.a", "1"}, {"global.b", "x"}});

    // The previous level's shapes go: what is left is the ground and the player's circle.
    EXPECT_EQ(world.circles.size(), 2u);
    EXPECT_TRUE(world.polygons.empty());
    EXPECT_EQ(world.stepHeight, 18);
    EXPECT_EQ(map->storeyCount, 9);
    for (const auto* layers :
         {&map->tileLayers, &map->objectLayers, &map->objectParamLayers, &map->thingLayers, &map->customTileLayers}) {
        ASSERT_EQ(layers->size(), 9u);
        for (const MapLayer& layer : *layers)
            for (const auto& column : layer.cells)
                for (int32_t cell : column)
                    ASSERT_EQ(cell, 0);
    }

    const Player& player = *map->player;
    EXPECT_EQ(player.position, sf::Vector3f(256.0f, 0.0f, 256.0f));
    EXPECT_FLOAT_EQ(player.radius, 20.0f);
    EXPECT_FLOAT_EQ(player.height, 40.0f);
    EXPECT_FLOAT_EQ(player.standHeight, 40.0f);
    EXPECT_FLOAT_EQ(player.moveSpeed, 160.0f);
    EXPECT_FLOAT_EQ(player.useReach, 44.0f);
    EXPECT_FLOAT_EQ(player.jumpSpeed, 256.0f);
    // The factor is multiplied into the start value and written back: 160 / 128 * 1.5 gives 1.875.
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 160.0f / 128.0f * 1.5f);
    ASSERT_NE(player.shape, nullptr);
    auto* circle = dynamic_cast<Collision::CollisionCircle*>(player.shape);
    ASSERT_NE(circle, nullptr);
    // The lookup by id must give the very shape the player points to, not an equal one.
    EXPECT_EQ(world.FindShape(circle->Id()), circle);
    EXPECT_FLOAT_EQ(circle->radius, 20.0f);
    EXPECT_FLOAT_EQ(circle->height, 40.0f);
    EXPECT_EQ(circle->owner, &player);
    EXPECT_TRUE(world.CollectCircles().empty()) << "the player's circle is not filed until the build places it";

    // The globals passed in are kept apart in savedGlobals; the level's own variables start with
    // its index alone, stored as text.
    EXPECT_EQ(map->mapVariables, (Map::VariableTable{{"map.index", "3"}}));
    EXPECT_EQ(map->savedGlobals, (std::map<std::string, std::string>{{"global.a", "1"}, {"global.b", "x"}}));
    EXPECT_EQ(map->currentLights, &map->lights.Pointers());
    EXPECT_EQ(map->pendingLevel, -1);
    EXPECT_EQ(map->firedTriggerIndex, -1);
    EXPECT_EQ(map->lightVersion, 1);
    EXPECT_EQ(map->automapTexture.getSize(), sf::Vector2u(64, 64));
    ASSERT_NE(map->placeholderTexture, nullptr);
    EXPECT_EQ(map->placeholderTexture->getSize(), sf::Vector2u(0, 0));

    EXPECT_EQ(Make(0)->mapVariables.at("map.index"), "0");
}

TEST_F(MapTest, LightingQualityChoosesTheChunkGrid)
{
    struct Case {
        int32_t quality;
        int32_t chunkSize;
    };
    // Outside 0 to 5 (a script or the menu) the quality is clamped, so the size is always set.
    for (const Case c : {Case{0, 64}, Case{1, 16}, Case{3, 4}, Case{5, 1}, Case{-2, 64}, Case{9, 1}}) {
        SCOPED_TRACE(c.quality);
        settings.lightingquality = c.quality;
        auto map = Make();
        // Quality 3 gives chunks of 4 cells, so n is 64 / 4 = 16 and the valid indices run from 0
        // to 15.
        const int32_t n = 64 / c.chunkSize;
        EXPECT_EQ(map->chunkSize, c.chunkSize);
        ASSERT_EQ(map->chunks.size(), static_cast<size_t>(n));
        for (const auto& column : map->chunks)
            ASSERT_EQ(column.size(), static_cast<size_t>(n));
        // Both axes are tried just past each end, because a missing check on one of them would
        // read outside the vectors.
        EXPECT_EQ(map->GetChunk(n, 0), nullptr);
        EXPECT_EQ(map->GetChunk(0, n), nullptr);
        EXPECT_EQ(map->GetChunk(-1, 0), nullptr);
        EXPECT_EQ(map->GetChunk(0, -1), nullptr);
        EXPECT_EQ(map->GetChunk(0, n - 1), &map->chunks[0].back());
        EXPECT_EQ(map->GetChunk(n - 1, 0), &map->chunks.back()[0]);
    }
}

TEST_F(MapTest, ChunksAreColumnsWithTheirBoundingSphere)
{
    settings.lightingquality = 3;
    auto map = Make();
    const MapChunk& first = *map->GetChunk(0, 0);
    EXPECT_EQ(first.centre, sf::Vector3f(128.0f, 128.0f, 128.0f));
    // Four cells of 64 units make a chunk 256 wide. Half of that is 128, and the sphere reaches
    // the corners of a cube: 128 times the square root of 3 is about 221.70.
    EXPECT_NEAR(first.boundingRadius, 221.70f, 0.005f);
    // [i][j]: i along x, j along z.
    EXPECT_EQ(map->GetChunk(1, 2)->centre, sf::Vector3f(384.0f, 128.0f, 640.0f));
    EXPECT_TRUE(first.parts.empty());
    EXPECT_TRUE(first.nearestLights.empty());
}

TEST_F(MapTest, SettingsSizeTheEffectRingsAndShadowSlots)
{
    struct Case {
        int32_t particles;
        int32_t decals;
        int32_t shadows;
    };
    // Negative counts (a script or the menu) give empty lists, never a huge allocation.
    for (const Case c : {Case{0, 0, 0}, Case{5, 2, 3}, Case{-1, -100, -4}}) {
        SCOPED_TRACE(testing::Message() << c.particles << " " << c.decals << " " << c.shadows);
        settings.particlesnumber = c.particles;
        settings.decalsnumber = c.decals;
        settings.shadowsnumber = c.shadows;
        auto map = Make();
        // The sign is tested before the conversion, since -1 turned into size_t would become the
        // largest value it can hold.
        const size_t particles = c.particles > 0 ? c.particles : 0;
        const size_t decals = c.decals > 0 ? c.decals : 0;
        EXPECT_EQ(map->particles.size(), particles);
        EXPECT_EQ(map->particlesSecond.size(), particles);
        EXPECT_EQ(map->bloodDecals.size(), decals);
        EXPECT_EQ(map->bulletHoles.size(), decals);
        // Every shadow slot exists from the start but holds null until a caster takes it.
        EXPECT_EQ(map->shadowCasters, std::vector<ShadowController*>(c.shadows > 0 ? c.shadows : 0, nullptr));
        for (const auto* ring : {&map->particles, &map->particlesSecond})
            for (const auto& particle : *ring) {
                EXPECT_TRUE(particle->dead);
                // Particles hold a plain pointer to the texture the level owns, so they must not
                // be used after the level is gone.
                EXPECT_EQ(particle->texture, map->placeholderTexture.get());
                EXPECT_FLOAT_EQ(particle->lifetime, 1.0f);
                EXPECT_FLOAT_EQ(particle->gravity, 256.0f);
                EXPECT_FLOAT_EQ(particle->height, 0.0f) << "the empty texture has no height";
                ASSERT_NE(particle->quad, nullptr);
                EXPECT_EQ(particle->quad->texture, map->placeholderTexture.get());
            }
        for (const auto& blood : map->bloodDecals) {
            EXPECT_TRUE(blood->hidden);
            // Only the half-open range is checked, not an exact number: 5 is allowed and 10 is
            // not.
            EXPECT_GE(blood->value, 5.0f);
            EXPECT_LT(blood->value, 10.0f);
            EXPECT_GE(blood->maxSize, 2.0f);
            EXPECT_LT(blood->maxSize, 6.0f);
        }
        for (const auto& hole : map->bulletHoles) {
            EXPECT_TRUE(hole->hidden);
            ASSERT_NE(hole->quad, nullptr);
            EXPECT_EQ(hole->quad->texture, map->placeholderTexture.get());
        }
    }
}

TEST_F(MapTest, SubdivisionSplitsTheFlatPrototypesOnly)
{
    for (int32_t levels : {0, 1, 2}) {
        SCOPED_TRACE(levels);
        settings.subdivision = levels;
        auto map = Make();
        // Each level splits a triangle into four, so a plate of two parts has 2, 8 and 32 parts at
        // levels 0, 1 and 2.
        const size_t factor = static_cast<size_t>(std::pow(4, levels));
        EXPECT_EQ(map->floorPlateMesh->parts.size(), 2 * factor);
        EXPECT_EQ(map->sideWallMeshes[3]->parts.size(), 2 * factor);
        EXPECT_EQ(map->atlasCeilingPlateMesh->parts.size(), 2 * factor);
        // The diagonal top starts as a single triangle, so its count is the factor itself: 1, 4,
        // 16.
        EXPECT_EQ(map->diagonalTopMeshes[1]->parts.size(), factor);
        // From here on the counts are fixed numbers, the same at all three levels, because these
        // prototypes are not split.
        EXPECT_EQ(map->stepBlockMeshes[0]->parts.size(), 12u);
        EXPECT_EQ(map->thinWallMeshZ->parts.size(), 8u);
        EXPECT_EQ(map->halfPlateMeshes[0]->parts.size(), 2u);
        EXPECT_EQ(map->doorFrameMeshes[1]->parts.size(), 26u);
    }
}

}  // namespace
