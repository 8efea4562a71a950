/*
 * Feeds short "Tiles.dat" texts to LoadCustomTiles and checks the tiles, parts and log lines that
 * come out. A test calls Load once, which installs the text and fills the fixture's tile list,
 * then inspects that list. The suite takes the data source as its parameter, so a rule checked
 * here has to hold for files on disk and for a pack alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/tiles/custom_tile_reader.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

class CustomTileReader : public ::testing::TestWithParam<DataSource> {
protected:
    // Members are built in this order, so the working folder is in place before GameData and
    // outlives it.
    ScopedWorkDir dir;
    GameData data{GetParam()};
    std::vector<CustomTile> tiles;

    void Load(const std::string& tilesDat)
    {
        // Install has to come before the read: the loader is handed only the list, not a path or a
        // source.
        data.Add("Tiles.dat", tilesDat).Install();
        LoadCustomTiles(tiles);
    }
};

TEST_P(CustomTileReader, PillarBeforeAndAfterItsTileLine)
{
    // After the word come three offsets, the height, the radius and the segment count. The
    // carriage returns and the trailing remark must not end up in the tile's name.
    Load(
        "circle 0 0 0 10 4 6\r\n"
        "tile Pillar // a round pillar\r\n"
        "circle 0 0 0 96 8 12\r\n");
    ASSERT_EQ(tiles.size(), 1u);
    const CustomTile& t = tiles[0];
    EXPECT_EQ(t.name, "Pillar");
    EXPECT_TRUE(t.repeatTexture);
    EXPECT_EQ(t.framesNumber, 1);
    ASSERT_EQ(t.parts.size(), 1u);
    EXPECT_EQ(t.parts[0].kind, kTileCircle);
    EXPECT_FLOAT_EQ(t.parts[0].height, 96.0f);
    EXPECT_FLOAT_EQ(t.parts[0].radius, 8.0f);
    EXPECT_FLOAT_EQ(t.parts[0].segments, 12.0f);
    EXPECT_EQ(LogText(),
              "[Loading custom tiles]\n"
              "\"Tiles.dat\" line 1: \"circle\" before the first \"tile\" line; line ignored\n"
              "Loading tile \"Pillar\"...\nDone!\n");
}

TEST_P(CustomTileReader, OutlinesRadiiAndShapeWords)
{
    // The prefixes differ by shape: "h" makes the slope non-solid yet leaves the wall solid, and
    // "i" hides the corner slope.
    Load(
        "tile Shapes\n"
        "polygon 0 0 0 64 -32 -32 32 -32 32 32 -32 32\n"
        "hslope 0 0 0 32 20 20\n"
        "icornerslope 0 0 0 32\n"
        "hwall 1 2 3 40 -32 0 32 0\n"
        "hplane 0 0 0 1 5 5\n");
    ASSERT_EQ(tiles.size(), 1u);
    const auto& p = tiles[0].parts;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_FALSE(tiles[0].repeatTexture);  // height exactly 64 does not repeat
    EXPECT_EQ(p[0].points.size(), 4u);
    // An outline's radius is the diagonal of its bounding box: 64 by 64 gives 90.51. The slope's
    // single point (20, 20) boxed with the origin gives 28.28.
    EXPECT_NEAR(p[0].radius, 90.51f, 0.01f);
    EXPECT_EQ(p[1].kind, kTileSlope);
    EXPECT_NEAR(p[1].radius, 28.28f, 0.01f);  // the origin is always inside the box
    EXPECT_FALSE(p[1].solid);
    EXPECT_TRUE(p[1].visible);
    EXPECT_EQ(p[2].kind, kTileCornerSlope);
    EXPECT_TRUE(p[2].points.empty());
    EXPECT_FLOAT_EQ(p[2].radius, 0.0f);
    EXPECT_FALSE(p[2].visible);
    EXPECT_EQ(p[3].kind, kTileWall);
    ASSERT_EQ(p[3].points.size(), 2u);
    EXPECT_FLOAT_EQ(p[3].points[1].x, 32.0f);
    EXPECT_FLOAT_EQ(p[3].offset[2], 3.0f);
    EXPECT_TRUE(p[3].solid);
    EXPECT_EQ(p[4].kind, kTilePlane);
}

TEST_P(CustomTileReader, RotateScaleAndOffset)
{
    Load(
        "tile A\n"
        "circle 0 0 0 10 8 8\n"
        "polygon 0 4 0 10 32 0\n"
        "rotate 90\n"
        "tile B\n"
        "polygon 0 4 0 10 1 2\n"
        "scale 2 3 2 5\n"
        "tile C\n"
        "circle 0 0 0 10 8 8\n"
        "polygon 0 0 0 10 1 1\n"
        "offset 8 1 0\n");
    ASSERT_EQ(tiles.size(), 3u);
    const CustomTilePart& rotated = tiles[0].parts[1];
    EXPECT_NEAR(rotated.points[0].x, 0.0f, 0.05f);
    EXPECT_NEAR(rotated.points[0].y, -32.0f, 0.05f);
    EXPECT_NEAR(rotated.radius, 32.0f, 0.01f);  // the radius is not recomputed

    // The four factors go to x, y, z and height: point (1, 2) becomes (2, 4), offset y 4 becomes
    // 12 and height 10 becomes 50.
    const CustomTilePart& scaled = tiles[1].parts[0];
    EXPECT_FLOAT_EQ(scaled.points[0].x, 2.0f);
    EXPECT_FLOAT_EQ(scaled.points[0].y, 4.0f);
    EXPECT_FLOAT_EQ(scaled.offset[1], 12.0f);
    EXPECT_FLOAT_EQ(scaled.height, 50.0f);

    // The "offset" line reaches back past the current part, so the circle moves as well as the
    // polygon.
    const auto& moved = tiles[2].parts;
    EXPECT_FLOAT_EQ(moved[0].offset[0], 8.0f);
    EXPECT_FLOAT_EQ(moved[0].offset[1], 1.0f);
    EXPECT_FLOAT_EQ(moved[1].offset[0], 8.0f);
    EXPECT_FLOAT_EQ(moved[1].points[0].x, 9.0f);  // an outline moves twice: points and offset
}

TEST_P(CustomTileReader, CloneCopiesPartsOfTheFirstTileOfThatName)
{
    Load(
        "tile Pillar\n"
        "circle 0 0 0 96 8 12\n"
        "tile Pillar\n"
        "circle 0 0 0 10 2 4\n"
        "tile Copy\n"
        "polygon 0 0 0 10 1 1\n"
        "clone Pillar\n"
        "frame 3\n"
        "tile Self\n"
        "circle 0 0 0 10 1 4\n"
        "clone Self\n");
    ASSERT_EQ(tiles.size(), 4u);
    const CustomTile& copy = tiles[2];
    ASSERT_EQ(copy.parts.size(), 2u);
    EXPECT_EQ(copy.parts[1].kind, kTileCircle);
    EXPECT_FLOAT_EQ(copy.parts[1].height, 96.0f);
    // Copy's own polygon is only 10 high, so the flag can only come with the cloned circle, whose
    // height of 96 is over 64.
    EXPECT_TRUE(copy.repeatTexture);
    EXPECT_EQ(copy.name, "Copy");
    // The current part stays the tile's own polygon.
    EXPECT_EQ(copy.parts[0].frame, 3);
    EXPECT_EQ(copy.parts[1].frame, 0);
    // A tile cloning itself doubles its parts once.
    EXPECT_EQ(tiles[3].parts.size(), 2u);
}

TEST_P(CustomTileReader, PartAndTileModifiers)
{
    // The first "frame 2" comes before T has a part to change and must do no harm, and the unknown
    // word at the end adds nothing.
    Load(
        "tile T\n"
        "frame 2\n"
        "circle 0 0 0 10 8 8\n"
        "frame 2\n"
        "tcoffset 0.5 0.25\n"
        "tcscale 2 3\n"
        "fullyinvisible\n"
        "doublesided\n"
        "framesnumber 4\n"
        "cap\n"
        "tile None here\n"
        "circle 0 0 0 10 8 8\n"
        "unknown 1 2 3\n");
    ASSERT_EQ(tiles.size(), 1u);
    const CustomTile& t = tiles[0];
    EXPECT_EQ(t.framesNumber, 4);
    EXPECT_TRUE(t.cap);
    ASSERT_EQ(t.parts.size(), 2u);  // the skipped "None" tile line leaves its circle to T
    const CustomTilePart& p = t.parts[0];
    EXPECT_EQ(p.frame, 2);
    EXPECT_FLOAT_EQ(p.texOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(p.texScale.y, 3.0f);
    EXPECT_EQ(p.inMapGroup, 0);
    EXPECT_TRUE(p.doubleSided);
}

TEST_P(CustomTileReader, DoubleSpaceShiftsNumbersAndShortLinesReadZeros)
{
    // Words are split at single spaces, so the circle reads 0, empty, 0 as its offset, then 0 as
    // height, 10 as radius and 8 as segments. The polygon runs out of numbers after two, which
    // leaves its height 0 and its outline empty.
    Load(
        "tile T\n"
        "circle 0  0 0 10 8\n"
        "polygon 1 2\n"
        "tile Last\n"
        "circle 0 0 0 10 5 6");  // no line end after the last line: still read
    ASSERT_EQ(tiles.size(), 2u);
    const auto& p = tiles[0].parts;
    EXPECT_FLOAT_EQ(p[0].height, 0.0f);  // the empty word took the place of a number
    EXPECT_FLOAT_EQ(p[0].radius, 10.0f);
    EXPECT_FLOAT_EQ(p[1].height, 0.0f);
    EXPECT_TRUE(p[1].points.empty());
    ASSERT_EQ(tiles[1].parts.size(), 1u);
    EXPECT_FLOAT_EQ(tiles[1].parts[0].segments, 6.0f);
}

// The source's name becomes the suffix of the test name, so a failure tells which source broke.
INSTANTIATE_TEST_SUITE_P(BothSources, CustomTileReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

}  // namespace
