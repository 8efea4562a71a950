/*
 * Feeds byte arrays made by the map writer, or typed by hand, to the map file reader and checks
 * the contents or the refusal text it gives back. The cases cover both header layouts, the fixed
 * 64 by 64 grid that cells are kept in, the remapping of tile values, the lists of textures and
 * custom tiles in use, and files that are cut or make claims they cannot fill. No file on disk and
 * no level is needed.
 */
#include "world/map_file_bytes.h"

#include <gtest/gtest.h>


#include "support/map_file_writer.h"

namespace {

struct Read {
    bool ok = false;
    MapFileContents contents;
    std::string refusal;
};

// The default index has no ID map and no tiles, for tests that only look at cells. With an index
// given, its members are the map from ID to texture line, the number of texture lines and the
// number of custom tiles.
Read ReadBytes(const std::vector<uint8_t>& bytes, const MapFileTileIndex& index = {})
{
    Read read;
    read.ok = ReadMapFileBytes(bytes, index, read.contents, read.refusal);
    return read;
}

TEST(MapFileBytes, OldLayoutHasNineStoreysOfWidth64)
{
    MapFileWriter writer = MapFileWriter::OldLayout(64);
    // One value goes into the last cell of the top storey and one next to the origin, so a wrong
    // stride or a swapped x and y shows.
    writer.Set(kThingLayer, 8, 63, 63, 24).Set(kObjectLayer, 0, 1, 0, 9);
    const std::vector<uint8_t> bytes = writer.Bytes();
    // A 4-byte header, then 5 layers of 9 storeys with 64 * 64 cells of 2 bytes: 4 + 368640.
    ASSERT_EQ(bytes.size(), 368644u);

    const Read read = ReadBytes(bytes);
    ASSERT_TRUE(read.ok) << read.refusal;
    EXPECT_EQ(read.contents.storeyCount, 9);
    EXPECT_EQ(read.contents.width, 64);
    EXPECT_EQ(read.contents.Get(kThingLayer, 8, 63, 63), 24);
    EXPECT_EQ(read.contents.Get(kObjectLayer, 0, 1, 0), 9);
    EXPECT_EQ(read.contents.valuesRead, (bytes.size() - 4) / 2);
}

TEST(MapFileBytes, NewLayoutKeepsLayersApartAndLeavesUncoveredCellsZero)
{
    MapFileWriter writer(2, 10, 8);
    // Each layer gets values of its own, such as 103 and 13 for layer 3, so a mix-up between
    // layers shows which one was read.
    for (int layer = 0; layer < 5; ++layer)
        writer.Set(layer, 1, 9, 7, static_cast<uint16_t>(100 + layer))
            .Set(layer, 0, 3, 2, static_cast<uint16_t>(10 + layer));
    const std::vector<uint8_t> bytes = writer.Bytes();
    // An 8-byte header, then 5 layers * 2 storeys * 10 * 8 cells * 2 bytes = 1600.
    ASSERT_EQ(bytes.size(), 1608u);

    const Read read = ReadBytes(bytes);
    ASSERT_TRUE(read.ok) << read.refusal;
    EXPECT_EQ(read.contents.storeyCount, 2);
    for (int layer = 0; layer < 5; ++layer) {
        const auto l = static_cast<MapFileLayer>(layer);
        EXPECT_EQ(read.contents.Get(l, 1, 9, 7), 100 + layer) << layer;
        EXPECT_EQ(read.contents.Get(l, 0, 3, 2), 10 + layer) << layer;
        EXPECT_EQ(read.contents.Get(l, 0, 2, 3), 0) << layer;  // [x][y], not [y][x]
        for (int storey = 0; storey < 2; ++storey) {
            for (int x = 0; x < 64; ++x) {
                for (int y = 0; y < 64; ++y) {
                    if (x >= 10 || y >= 8) {
                        // Stops at the first wrong cell; otherwise one slip could print thousands
                        // of failures.
                        ASSERT_EQ(read.contents.Get(l, storey, x, y), 0) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(MapFileBytes, ColumnsPast64AreDroppedButTheirTilesStillWantTextures)
{
    // The file is 70 columns wide and 64 are kept, so columns 64 to 69 must be read past for the
    // second row to line up.
    MapFileWriter writer(1, 70, 2);
    writer.Set(kTileLayer, 0, 66, 0, 4);  // line 3, only past the kept grid
    writer.Set(kTileLayer, 0, 0, 1, 2);   // line 1, first cell of the second row
    writer.Set(kObjectLayer, 0, 65, 0, 7);
    writer.Set(kObjectLayer, 0, 1, 1, 9);
    const Read read = ReadBytes(writer.Bytes(), {nullptr, 5, 0});
    ASSERT_TRUE(read.ok) << read.refusal;
    EXPECT_EQ(read.contents.Get(kTileLayer, 0, 0, 1), 2);
    EXPECT_EQ(read.contents.Get(kObjectLayer, 0, 1, 1), 9);
    EXPECT_EQ(read.contents.Get(kObjectLayer, 0, 1, 0), 0);  // 65 did not wrap onto column 1
    // The lines stand in the order the file names them: row 0 with its cell at column 66 comes
    // before row 1.
    EXPECT_EQ(read.contents.textureLinesUsed, (std::vector<uint32_t>{3, 1}));
}

// Texture lines with IDs 5 and 1, in that order; a placeholder line sits under -1.
TEST(MapFileBytes, TileValuesAboveZeroAreRemappedThroughTheirIds)
{
    const std::map<int32_t, uint32_t> withoutPlaceholder{{5, 0}, {1, 1}};
    const std::map<int32_t, uint32_t> withPlaceholder{{5, 0}, {1, 1}, {-1, 2}};
    for (const auto* lines : {&withoutPlaceholder, &withPlaceholder}) {
        MapFileWriter writer(1, 4, 1);
        writer.Set(kTileLayer, 0, 0, 0, 6).Set(kTileLayer, 0, 1, 0, 2).Set(kTileLayer, 0, 2, 0, 3);
        const Read read = ReadBytes(writer.Bytes(), {lines, 3, 0});
        ASSERT_TRUE(read.ok) << read.refusal;
        EXPECT_EQ(read.contents.Get(kTileLayer, 0, 0, 0), 1);  // key 5 is line 0
        EXPECT_EQ(read.contents.Get(kTileLayer, 0, 1, 0), 2);  // key 1 is line 1
        EXPECT_EQ(read.contents.Get(kTileLayer, 0, 2, 0), 3);  // no ID 2: stays, names line 2
        EXPECT_EQ(read.contents.Get(kTileLayer, 0, 3, 0), 0);  // no tile stays no tile
        EXPECT_EQ(read.contents.textureLinesUsed, (std::vector<uint32_t>{0, 1, 2}));
    }
}

TEST(MapFileBytes, CustomTileCellsNameEachTileOnce)
{
    // The flag sits in the custom tile layer and the tile number, counted from one, in the thing
    // layer at the same cell. So thing 4 names tile 3.
    MapFileWriter writer(2, 4, 4);
    writer.Set(kCustomTileLayer, 0, 0, 0, 1).Set(kThingLayer, 0, 0, 0, 4);
    writer.Set(kCustomTileLayer, 1, 3, 3, 1).Set(kThingLayer, 1, 3, 3, 4);  // the same tile again
    writer.Set(kCustomTileLayer, 0, 1, 0, 2).Set(kThingLayer, 0, 1, 0, 2);  // any non-zero flag counts
    writer.Set(kCustomTileLayer, 0, 2, 0, 1).Set(kThingLayer, 0, 2, 0, 0);  // no tile number
    writer.Set(kCustomTileLayer, 0, 3, 0, 1).Set(kThingLayer, 0, 3, 0, 6);  // past the five tiles
    writer.Set(kThingLayer, 0, 0, 1, 3);                                    // a thing, not a custom tile
    const Read read = ReadBytes(writer.Bytes(), {nullptr, 0, 5});
    ASSERT_TRUE(read.ok) << read.refusal;
    // Tiles are listed in the order they are first met. Number 6 would be tile 5, but five tiles
    // end at 4; the unflagged 3 would have added tile 2.
    EXPECT_EQ(read.contents.customTilesUsed, (std::vector<uint32_t>{3, 1}));
}

TEST(MapFileBytes, RefusesWhatCannotBeBuiltOrHeld)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* refusal;
    };
    // Numbers are two bytes, low byte first. A first number of 64 means the old layout with its
    // 4-byte header; a first number of 1 means the new one with 8 bytes, so seven bytes are one
    // too few.
    const Case cases[] = {
        {"one byte", {1}, "it is shorter than its header (1 bytes)"},
        {"old header cut", {64, 0, 1}, "it is shorter than its header (3 bytes)"},
        {"new header cut", {1, 0, 2, 0, 10, 0, 8}, "it is shorter than its header (7 bytes)"},
        {"no storeys", MapFileWriter(0, 10, 8).Bytes(), "it has no storeys"},
        {"65535 storeys", {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0}, "it has 65535 storeys, more than 256"},
    };
    for (const Case& c : cases) {
        const Read read = ReadBytes(c.bytes);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
    }
}

TEST(MapFileBytes, ShortFileIsReadToItsEndOnly)
{
    MapFileWriter writer(3, 64, 64);
    writer.Set(kTileLayer, 0, 5, 5, 1).Set(kObjectLayer, 0, 5, 5, 9);
    std::vector<uint8_t> bytes = writer.Bytes();
    // That keeps 8201 bytes: the header, 4096 whole values and one odd byte, which must not count
    // as a value.
    bytes.resize(8 + 2 * 64 * 64 + 1);  // the first storey of the tile layer and half a value
    const Read read = ReadBytes(bytes);
    ASSERT_TRUE(read.ok) << read.refusal;
    // The storey count comes from the header, even though only one storey has values.
    EXPECT_EQ(read.contents.storeyCount, 3);
    EXPECT_EQ(read.contents.Get(kTileLayer, 0, 5, 5), 1);
    EXPECT_EQ(read.contents.Get(kObjectLayer, 0, 5, 5), 0);
    EXPECT_EQ(read.contents.valuesRead, 64u * 64u);

    // The largest header over ten bytes: one value is all there is to read.
    const std::vector<uint8_t> hostile{1, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0};
    // 256 storeys is the most that is accepted. The header asks for 5 * 256 * 65535 * 65535
    // values, far past 32 bits, so the reader has to go by the bytes present.
    const Read big = ReadBytes(hostile, {nullptr, 10, 0});
    ASSERT_TRUE(big.ok) << big.refusal;
    EXPECT_EQ(big.contents.storeyCount, 256);
    EXPECT_EQ(big.contents.valuesRead, 1u);
    EXPECT_EQ(big.contents.Get(kTileLayer, 0, 0, 0), 7);
    EXPECT_EQ(big.contents.textureLinesUsed, (std::vector<uint32_t>{6}));
}

}  // namespace
