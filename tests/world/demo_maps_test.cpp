// The demo's levels, as make_maps.py writes them: read through the demo's own texture and custom
// tile definitions, they hold what the generator reports.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "support/demo_data.h"
#include "support/demo_level_counts.h"
#include "world/map_file_bytes.h"

namespace {

// One level's totals, with things keyed by the same kind names as the table in kDemoLevelCounts,
// so the two maps can be compared whole.
struct Counts {
    int storeys, width, height;
    std::map<std::string, int> things;
};

bool IsPickup(int object)
{
    // Object 18 sits in the gap between these runs: it is counted as a decoration, not as a
    // pickup.
    return (object >= 10 && object <= 12) || object == 17 || (object >= 19 && object <= 23)
           || (object >= 67 && object <= 70);
}

Counts Count(const MapFileContents& map)
{
    Counts counts{map.storeyCount, map.width, map.height, {}};
    // The loops cover the whole 64 x 64 grid, not just width by height, so a tile holding
    // something beyond the level's stated size is counted too and upsets the totals.
    for (int s = 0; s < map.storeyCount; ++s) {
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                if (map.Get(kTileLayer, s, x, y) == 0)
                    continue;
                const int object = map.Get(kObjectLayer, s, x, y);
                const int thing = map.Get(kThingLayer, s, x, y);
                const bool custom = map.Get(kCustomTileLayer, s, x, y) != 0;
                // Adding a bool makes the key even when it adds 0, so a kind the level lacks still
                // stands in the map with 0.
                counts.things["enemies"] += object == 7;
                counts.things["decorations"] += object == 18;
                counts.things["pickups"] += IsPickup(object);
                counts.things["lights"] += (object >= 55 && object <= 57) || (object >= 61 && object <= 63);
                counts.things["cell triggers"] += object >= 25 && object <= 34;
                counts.things["starts"] += object == 9;
                counts.things["custom tiles"] += custom;
                // In a custom tile's cell the thing value is not tested for doors, triggers, exits
                // or hurt cells; the object counts above still include the cell.
                if (custom)
                    continue;
                counts.things["doors"] += thing == 13 || (thing >= 35 && thing <= 37);
                counts.things["point triggers"] += thing >= 42 && thing <= 51;
                counts.things["exits"] += thing == 24;
                counts.things["hurt cells"] += thing == 64;
            }
        }
    }
    return counts;
}

TEST(DemoMaps, BothLevelsHoldWhatTheGeneratorReports)
{
    DemoData demo;
    // The callback hands back no texture, since the test needs just the line numbers and paths.
    const TileTextureLists textures = ReadTextureDefinitions([](const std::string&) { return nullptr; });
    std::vector<CustomTile> customTiles;
    LoadCustomTiles(customTiles);
    ASSERT_EQ(customTiles.size(), 2u);
    // The index points into textures, which must therefore outlive every read below.
    const MapFileTileIndex index{&textures.indexById, textures.paths.size(), customTiles.size()};

    for (const DemoLevelCounts& level : kDemoLevelCounts) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadDataFile(DataFolder + "Maps/" + level.file, bytes)) << level.file;
        MapFileContents map;
        std::string refusal;
        ASSERT_TRUE(ReadMapFileBytes(bytes, index, map, refusal)) << level.file << ": " << refusal;
        // Past the first 8 bytes each value takes two: a file of 108 bytes must give (108 - 8) / 2
        // = 50 values.
        EXPECT_EQ(map.valuesRead, (bytes.size() - 8) / 2) << level.file;  // nothing left over or missing

        const Counts counts = Count(map);
        EXPECT_EQ(counts.storeys, level.storeys) << level.file;
        EXPECT_EQ(counts.width, level.width) << level.file;
        EXPECT_EQ(counts.height, level.height) << level.file;
        // Map equality compares keys as well as numbers, so a kind missing from either side fails
        // even where its count is 0.
        EXPECT_EQ(counts.things, level.things) << level.file;

        // Every tile names a texture line with a picture, and both custom tiles are used.
        for (uint32_t line : map.textureLinesUsed)
            EXPECT_FALSE(textures.paths[line].empty()) << level.file << " line " << line;
        EXPECT_EQ(map.customTilesUsed.size(), 2u) << level.file;
    }
}

}  // namespace
