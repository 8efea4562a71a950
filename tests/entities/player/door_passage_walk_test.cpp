// Walking through an open door of each type, as the level build makes it between two walls: a
// player no wider than the door's way comes out behind it, a wider one stays in front, and the
// build logs a line for the wider one only.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/settings/player_file.h"
#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "entities/door/door.h"
#include "media/texture/texture.h"
#include "player_controls_level.h"
#include "support/files.h"
#include "world/door_passage.h"
#include "world/map_build_cells.h"

namespace {

constexpr int32_t kWallTile = 1;
constexpr int32_t kFloorTile = 2;
constexpr float kDt = 1.0f / 128.0f;

class DoorPassageWalkTest : public PlayerControlsTest {
protected:
    void SetUp() override
    {
        PlayerControlsTest::SetUp();
        for (int32_t kind : {2, 3}) {
            store->tileKinds.push_back(kind);
            store->tileTextures.push_back(std::make_unique<Texture>());
            store->tileNormalMaps.emplace_back();
            store->tileEmissiveMaps.emplace_back();
        }
    }
    void TearDown() override
    {
        PlayerStartValues = {};
        PlayerControlsTest::TearDown();
    }

    // A fresh level whose player has this radius: the door in column 4, row 3 between walls west
    // and east of it, open floor north and south.
    void BuildLevel(int32_t doorType, int32_t radius)
    {
        PlayerStartValues.collisionRadius = radius;
        world.map.reset();  // before the next level clears the collision world its shapes are in
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        info.doorType = doorType;
        world.map->mapInfo = &info;
        world.map->fileName = "Passage.map";
        MapLayer& tiles = world.map->tileLayers[0];
        tiles.Set(3, 3, kWallTile);
        tiles.Set(5, 3, kWallTile);
        tiles.Set(4, 3, kWallTile);
        world.map->thingLayers[0].Set(4, 3, DoorCode::kPlain);
        for (int32_t row : {1, 2, 4, 5})
            tiles.Set(4, row, kFloorTile);
        BuildCells(*world.map);
    }

    void Frames(int count, std::set<int> keys = {})
    {
        for (int frame = 0; frame < count; ++frame) {
            Poll(keys);
            player().Update(kDt);
            for (const auto& door : world.map->doors)
                door->Update(kDt);
        }
    }

    MapInfo info;
};

TEST_F(DoorPassageWalkTest, APlayerWhoFitsTheWayWalksThroughAndAWiderOneStaysInFrontWithALine)
{
    struct Case {
        const char* name;
        int32_t doorType;
        int32_t radius;
        float offset;  // across the way, from the door's middle
        bool passes;
    };
    // Half the way fits (60 units sliding, 64 lifting, 36 swinging); the push-out lets a player a
    // unit or two wider squeeze through, so the wider cases stand clear of that.
    const Case cases[] = {
        {"sliding, as wide as the way", DoorType::kSlide, 30, 0.0f, true},
        {"sliding, wider", DoorType::kSlide, 33, 0.0f, false},
        {"lifting, as wide as the way", DoorType::kLift, 32, 0.0f, true},
        {"lifting, wider", DoorType::kLift, 34, 0.0f, false},
        {"swinging, as wide as the way", DoorType::kSwing, 18, 0.0f, true},
        {"swinging, wider", DoorType::kSwing, 20, 0.0f, false},
        {"swinging, the radius of 27", DoorType::kSwing, 27, 0.0f, false},
        // The demo's player finds the framed way from off its middle too: the posts' corners turn it in.
        {"swinging, 16 from the hinge side", DoorType::kSwing, 16, -10.0f, true},
        {"swinging, 16 from the far side", DoorType::kSwing, 16, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        BuildLevel(c.doorType, c.radius);
        ASSERT_EQ(world.map->doors.size(), 1u);
        // In the middle of the cell south of the door, facing north (toward -z) along the way.
        player().position = {288.0f + c.offset, 0.0f, 288.0f};
        player().rotation = {};
        Frames(1);
        world.map->doors[0]->Open();
        Frames(64);
        Frames(384, {sf::Keyboard::W});
        const float z = player().position.z;
        if (c.passes) {
            EXPECT_LT(z, 192.0f) << "the cell behind the door begins at 192";
            EXPECT_EQ(LogText().find("Level build"), std::string::npos) << LogText();
        } else {
            EXPECT_GT(z, 224.0f) << "the door's middle is at 224";
            EXPECT_NE(LogText().find("does not fit"), std::string::npos) << LogText();
        }
    }
}

}  // namespace
