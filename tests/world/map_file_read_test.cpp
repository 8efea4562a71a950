/*
 * Writes map files into a temporary work folder, reads them into a real level and checks the
 * level's layers and the exact log text. A good file replaces all storeys without a word, a file
 * that cannot be used leaves the level alone and logs one line, and a file cut short is still read
 * but logged with the place where it ends.
 */
#include "world/map_file_read.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/map_info.h"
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
    // The display context and the global settings are in place before the level is made. If the
    // context is not ready, the assertion ends the set-up and the test body does not run.
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        gSettings = &settings;
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    }
    // The level goes first, while the settings it may look at are still set. An empty pointer is
    // fine here, so this also works after a failed set-up.
    void TearDown() override
    {
        map.reset();
        gSettings = nullptr;
    }

    bool Read(const std::string& name) { return ReadMapLayers(*map, "Data/Maps/" + name, contents); }

    // The order of these members matters. The work folder comes first, so the relative paths below
    // fall inside it, and the level comes after the collision world it is built on, so it is
    // destroyed before it.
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
    // Layers by number are tiles, objects, object parameters, custom tiles and things. Custom
    // tiles come before things in the file, so the last two values, 1 and 2, show whether those
    // layers were swapped.
    writer.Set(0, 1, 9, 7, 3).Set(1, 0, 2, 3, 9).Set(2, 0, 2, 3, 4).Set(3, 1, 0, 0, 1).Set(4, 1, 0, 0, 2);
    WriteFileBytes("Data/Maps/Two.map", writer.Text());

    ASSERT_TRUE(Read("Two.map"));
    EXPECT_EQ(map->storeyCount, 2);
    // A new level has nine storeys, so each of these lists has to shrink to the file's two.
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
    // The length is given because the second byte is zero; without it the string would end after
    // one byte.
    WriteFileBytes("Data/Maps/Huge.map", std::string("\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00", 10));
    WriteFileBytes("Data/Maps/None.map", MapFileWriter(0, 4, 4).Text());
    struct Case {
        const char* file;
        int mapsLine;  // where "Maps.dat" names the file; 0: a level without a definition
        const char* line;
    };
    const Case cases[] = {
        {"Missing.map", 0, "Map file \"Data/Maps/Missing.map\" is missing or cannot be opened\n"},
        {"Empty.map", 0, "Map file \"Data/Maps/Empty.map\" is empty\n"},
        {"Huge.map", 0, "Map file \"Data/Maps/Huge.map\" refused: it has 65535 storeys, more than 256\n"},
        {"None.map", 0, "Map file \"Data/Maps/None.map\" refused: it has no storeys\n"},
        {"Gone.map", 35,
         "Map file \"Data/Maps/Gone.map\", named in \"Maps.dat\" line 35, is missing or cannot be opened\n"},
        {"Empty.map", 1, "Map file \"Data/Maps/Empty.map\", named in \"Maps.dat\" line 1, is empty\n"},
        {"\x1B[2J.map", 0, "Map file \"Data/Maps/\\x1B[2J.map\" is missing or cannot be opened\n"},
    };
    MapInfo info;
    std::string expected;
    for (const Case& c : cases) {
        info.firstLine = c.mapsLine;
        map->mapInfo = c.mapsLine > 0 ? &info : nullptr;
        EXPECT_FALSE(Read(c.file)) << c.file;
        // The log is not cleared between cases, so the expected text grows with it. This also
        // proves that each failed read adds exactly one line.
        expected += c.line;
        EXPECT_EQ(LogText(), expected);
        // Nine is what the new level began with, so a refused file has not touched the storeys.
        EXPECT_EQ(map->storeyCount, 9) << c.file;
        EXPECT_EQ(map->tileLayers.size(), 9u) << c.file;
    }
    // The definition is a local of this test and is gone before the level is destroyed in
    // TearDown.
    map->mapInfo = nullptr;
}

// A file cut inside a layer still builds a level, but one that may lack its start: the log says
// where the values run out. A file cut at a layer's end is named with the next layer.
TEST_F(MapFileReadTest, AFileThatEndsBeforeItsLayersIsReadAndLoggedWithWhereItEnds)
{
    // The 5 sits in the last cell of the tile layer, at bytes 70 and 71. The shortest cut keeps 88
    // bytes, so it must survive every case.
    const std::string whole = MapFileWriter(2, 4, 4).Set(0, 1, 3, 3, 5).Text();
    struct Case {
        const char* name;
        std::size_t bytes;  // kept: an 8-byte header, then 32 bytes per storey of each layer
        const char* line;
    };
    // Kept bytes less the header, halved, give the values: 88 leaves 40, which is 32 tiles and 8
    // objects. 296 leaves 144, which ends exactly after the things' first storey, so the second is
    // named. 327 leaves 159 and half a value that is not counted.
    const Case cases[] = {
        {"whole", 328, ""},
        {"in the objects", 88,
         "Map file \"Data/Maps/Cut.map\" ends early, in its object layer (storey 0): it holds 40 of the 160 cell "
         "values its header gives; the cells after that are empty\n"},
        {"in the things' second storey", 296,
         "Map file \"Data/Maps/Cut.map\" ends early, in its thing layer (storey 1): it holds 144 of the 160 cell "
         "values its header gives; the cells after that are empty\n"},
        {"half a value short", 327,
         "Map file \"Data/Maps/Cut.map\" ends early, in its thing layer (storey 1): it holds 159 of the 160 cell "
         "values its header gives; the cells after that are empty\n"},
    };
    for (const Case& c : cases) {
        WriteFileBytes("Data/Maps/Cut.map", whole.substr(0, c.bytes));
        // Each case is compared with its own line alone, and the whole file must log nothing.
        ClearLog();
        EXPECT_TRUE(Read("Cut.map")) << c.name;
        EXPECT_EQ(map->tileLayers[1].Get(3, 3), 5) << c.name;
        EXPECT_EQ(LogText(), c.line) << c.name;
    }
}

}  // namespace
