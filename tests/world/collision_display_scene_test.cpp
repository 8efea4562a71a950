/*
 * Fills a map with four decorations and an enemy, one hurt cell and vertex-lit map info, then
 * derives a display scene from it in a single call. The checks on that scene cover which
 * decorations became use zones, in what order and with what size, and that the cell lists are the
 * map's own rather than copies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "definitions/records/map_info.h"
#include "entities/pickup/pickup.h"
#include "level_draw_fixture.h"
#include "world/collision_display.h"

namespace {

using CollisionDisplaySceneTest = LevelDrawTest;

// The display shows the reach of the decorations a script makes usable and that have a use mode,
// at their stored position (the display's meshes store z negated too).
TEST_F(CollisionDisplaySceneTest, UseZonesAreTheUsableDecorationsWithAUseModeInLevelOrder)
{
    struct Made {
        bool decoration, usable;
        int32_t useMode;
        float x;
    };
    // Rows 1 and 5 pass: 200 has mode 0, 300 has no script, and 400 is an enemy although its flags
    // would qualify. The radius is a tenth of x, so the zone at 100 must report 10.
    for (const Made& made : {Made{true, true, 1, 100.0f}, Made{true, true, 0, 200.0f}, Made{true, false, 2, 300.0f},
                             Made{false, true, 1, 400.0f}, Made{true, true, 3, 500.0f}}) {
        if (made.decoration) {
            auto decoration = std::make_unique<Decoration>(nullptr, 1.0f);
            decoration->hasScript = made.usable;
            decoration->interactionMode = made.useMode;
            decoration->radius = made.x / 10.0f;
            decoration->height = 64.0f;
            decoration->position = {made.x, 16.0f, -640.0f};
            map->entities.push_back(std::move(decoration));
        } else {
            map->entities.push_back(std::make_unique<Enemy>(nullptr, 1.0f));
            map->entities.back()->position = {made.x, 0.0f, 0.0f};
        }
    }
    map->hurtCells.push_back({1, 2, 16});
    MapInfo info;
    info.vertexLighting = true;
    map->mapInfo = &info;

    const CollisionDisplayScene scene = CollisionDisplaySceneOf(*map, world, true);

    ASSERT_EQ(scene.useZones.size(), 2u);
    EXPECT_EQ(scene.useZones[0].position, sf::Vector3f(100.0f, 16.0f, -640.0f));
    EXPECT_FLOAT_EQ(scene.useZones[0].radius, 10.0f);
    EXPECT_FLOAT_EQ(scene.useZones[0].height, 64.0f);
    EXPECT_EQ(scene.useZones[1].position.x, 500.0f);
    // Equal addresses mean the scene refers to the map's vectors, so the map must outlive the
    // scene.
    EXPECT_EQ(&scene.hurtCells, &map->hurtCells);
    EXPECT_EQ(&scene.cellTriggers, &map->cellTriggers);
    EXPECT_TRUE(scene.vertexLit);
    EXPECT_TRUE(scene.spriteLines);
}

}  // namespace
