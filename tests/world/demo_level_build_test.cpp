// The demo's levels built from their map files with the demo's own definitions: the build makes
// what make_maps.py reports each level holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/settings/player_file.h"
#include "core/text/log.h"
#include "definitions/store/game_resources.h"
#include "platform/gl/gl_scope.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/demo_level_counts.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/level_tile_textures.h"
#include "world/map.h"
#include "world/map_file_read.h"

namespace {

std::map<std::string, int> Made(const Map& map)
{
    std::map<std::string, int> made;
    for (const auto& entity : map.entities) {
        made["enemies"] += entity->kind == 6;
        made["decorations"] += entity->kind == 17;
    }
    made["pickups"] = static_cast<int>(map.pickups.size());
    made["doors"] = static_cast<int>(map.doors.size());
    made["lights"] = static_cast<int>(map.lights.size());
    made["cell triggers"] = static_cast<int>(map.cellTriggers.size());
    made["point triggers"] = static_cast<int>(map.pointTriggers.size());
    made["exits"] = static_cast<int>(map.exits.size());
    made["hurt cells"] = static_cast<int>(map.hurtCells.size());
    // A player start sets the weapon slots up from the definitions.
    made["starts"] = map.player->weapons[0].definition != nullptr;
    return made;
}

TEST(DemoLevelBuild, BothLevelsMakeWhatTheGeneratorReports)
{
    DemoData demo;
    GlScope gl;
    ASSERT_TRUE(gl.Ready());
    // The demo's own player: the build logs every door too narrow for it.
    LoadPlayerFile();
    DemoLevel demoLevel;  // the demo's definitions, in a store current while the test lives
    GameResources* store = demoLevel.store.get();
    CollisionWorld world;

    // Each level's start stands three cells from its north wall, with something in view; the build
    // makes all the generator counts but the custom tiles, which are no level objects.
    const std::map<std::string, sf::Vector3f> starts{{"Courtyard.map", {96, 0, 224}}, {"Cellars.map", {224, 0, 224}}};
    for (const DemoLevelCounts& level : kDemoLevelCounts) {
        SCOPED_TRACE(level.file);
        std::map<std::string, int> made = level.things;
        made.erase("custom tiles");
        Map map(world, 0, {});
        for (MapInfo& info : store->levels)
            if (info.mapFile == level.file)
                map.mapInfo = &info;
        ASSERT_NE(map.mapInfo, nullptr);
        MapFileContents contents;
        ASSERT_TRUE(ReadMapLayers(map, DataFolder + "Maps/" + level.file, contents));
        LoadLevelTileTextures(contents.textureLinesUsed);
        map.Build();

        EXPECT_EQ(Made(map), made);
        EXPECT_EQ(map.player->position, starts.at(level.file));
    }
    // Cellars has framed doors: three frame pieces each, 12 wide.
    int framePieces = 0;
    for (const auto& [key, shape] : world.rectangles)
        framePieces += static_cast<const Collision::CollisionRectangle&>(*shape).width == 12.0f
                       || static_cast<const Collision::CollisionRectangle&>(*shape).depth == 12.0f;
    EXPECT_EQ(framePieces, 6 * 3);
    EXPECT_EQ(LogText().find("Level build"), std::string::npos) << LogText();
    PlayerStartValues = {};
}

}  // namespace
