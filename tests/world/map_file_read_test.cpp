#include "world/map_file_read.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/map_file_writer.h"
#include "support/scoped_data_folder.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// A new level over loose files in a folder of its own; no asset store, so tiles are not remapped.
class MapFileReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        gSettings = &settings;
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    }
    void TearDown() override
    {
        map.reset();
        gSettings = nullptr;
    }

    bool Read(const std::string& name) { return ReadMapLayers(*map, "Data/Maps/" + name, contents); }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    CollisionWorld world;
    std::unique_ptr<Map> map;
    MapFileContents contents;
};

TEST_F(MapFileReadTest, FileReplacesTheStoreysAndLayers)
{
    MapFileWriter writer(2, 10, 8);
    writer.Set(0, 1, 9, 7, 3).Set(1, 0, 2, 3, 9).Set(2, 0, 2, 3, 4).Set(3, 1, 0, 0, 1).Set(4, 1, 0, 0, 2);
    WriteFileBytes("Data/Maps/Two.map", writer.Text());

    ASSERT_TRUE(Read("Two.map"));
    EXPECT_EQ(map->storeyCount, 2);
    for (const auto* layers :
         {&map->tileLayers, &map->objectLayers, &map->objectParamLayers, &map->thingLayers, &map->customTileLayers})
        EXPECT_EQ(layers->size(), 2u);
    EXPECT_EQ(map->tileLayers[1].Get(9, 7), 3);
    EXPECT_EQ(map->objectLayers[0].Get(2, 3), 9);
    EXPECT_EQ(map->objectParamLayers[0].Get(2, 3), 4);
    EXPECT_EQ(map->customTileLayers[1].Get(0, 0), 1);
    EXPECT_EQ(map->thingLayers[1].Get(0, 0), 2);
    EXPECT_EQ(LogText(), "");
}

TEST_F(MapFileReadTest, UnreadableFilesAreLoggedAndLeaveTheLevelAsItWas)
{
    WriteFileBytes("Data/Maps/Empty.map", "");
    WriteFileBytes("Data/Maps/Huge.map", std::string("\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00", 10));
    WriteFileBytes("Data/Maps/None.map", MapFileWriter(0, 4, 4).Text());
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"Missing.map", "Map file \"Data/Maps/Missing.map\" is missing or cannot be opened\n"},
        {"Empty.map", "Map file \"Data/Maps/Empty.map\" is empty\n"},
        {"Huge.map", "Map file \"Data/Maps/Huge.map\" refused: it has 65535 storeys, more than 256\n"},
        {"None.map", "Map file \"Data/Maps/None.map\" refused: it has no storeys\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.file)) << c.file;
        expected += c.line;
        EXPECT_EQ(LogText(), expected);
        EXPECT_EQ(map->storeyCount, 9) << c.file;
        EXPECT_EQ(map->tileLayers.size(), 9u) << c.file;
    }
}

}  // namespace
