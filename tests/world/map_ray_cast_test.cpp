#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/map_ray_cast.h"
#include "world/point_visibility.h"

namespace {

// Two storeys. Texture lines: 0 a solid wall, 1 a floor plate, 2 a wall with transparent pixels.
// Each row of interest holds one cell in column 5 (x 320 to 384) on storey 0 unless said.
class MapRayCastTest : public testing::Test {
protected:
    static constexpr int kWallRow = 1, kAlphaRow = 3, kDoorRow = 5, kThingRow = 7, kUpperRow = 9, kPastListRow = 11,
                         kPlateRow = 13, kEmptyRow = 20;

    void SetUp() override
    {
        Put(0, kWallRow, 1);
        Put(0, kAlphaRow, 3);
        Put(0, kDoorRow, 1, 13);
        Put(0, kThingRow, 1, 20);
        Put(1, kUpperRow, 1);
        Put(0, kPastListRow, 50);
        Put(0, kPlateRow, 2);
    }

    void Put(int storey, int row, int tile, int code = 0)
    {
        tileLayers[storey].Set(5, row, tile);
        thingLayers[storey].Set(5, row, code);
    }

    SightLevel Level() const { return {2, tileLayers, thingLayers}; }
    SightTiles Tiles() const { return {kinds, kinds.size(), seeThrough}; }
    MapRayHit Cast(sf::Vector3f from, sf::Vector3f to, bool seeThroughAlpha = false) const
    {
        return MapRayCast(Level(), Tiles(), from, to, seeThroughAlpha);
    }

    std::vector<MapLayer> tileLayers = std::vector<MapLayer>(2);
    std::vector<MapLayer> thingLayers = std::vector<MapLayer>(2);
    std::vector<int32_t> kinds = {2, 3, 2};
    std::vector<bool> seeThrough = {false, false, true};
};

// z of the middle of a row.
float Z(int row)
{
    return row * 64.0f + 32.0f;
}

void ExpectHit(const MapRayHit& actual, const MapRayHit& expected)
{
    EXPECT_EQ(actual.hit, expected.hit);
    EXPECT_EQ(actual.door, expected.door);
    EXPECT_EQ(actual.point, expected.point);
    EXPECT_EQ(actual.cellX, expected.cellX);
    EXPECT_EQ(actual.cellZ, expected.cellZ);
}

MapRayHit Blocked(sf::Vector3f point, int cellX, int cellZ, bool door = false)
{
    return {point, cellX, cellZ, true, door};
}

MapRayHit Free(sf::Vector3f point = {}, int cellX = 0, int cellZ = 0, bool door = false)
{
    return {point, cellX, cellZ, false, door};
}

TEST_F(MapRayCastTest, StopsAtTheFirstSampleThatDecidesAndReportsTheOneBefore)
{
    struct Case {
        const char* what;
        sf::Vector3f from, to;
        bool seeThroughAlpha;
        MapRayHit expected;
    };
    const Case cases[] = {
        {"empty cells", {32, 32, Z(kEmptyRow)}, {672, 32, Z(kEmptyRow)}, false, Free()},
        // Samples at x 32, 48, ...: the first in column 5 is 320; the point drops to the storey's floor.
        {"solid wall", {32, 32, Z(kWallRow)}, {672, 32, Z(kWallRow)}, false, Blocked({304, 0, Z(kWallRow)}, 5, 1)},
        {"wall on storey 1",
         {32, 100, Z(kUpperRow)},
         {672, 100, Z(kUpperRow)},
         false,
         Blocked({304, 64, Z(kUpperRow)}, 5, kUpperRow)},
        {"transparent wall",
         {32, 32, Z(kAlphaRow)},
         {672, 32, Z(kAlphaRow)},
         false,
         Blocked({304, 0, Z(kAlphaRow)}, 5, kAlphaRow)},
        {"transparent wall seen through", {32, 32, Z(kAlphaRow)}, {672, 32, Z(kAlphaRow)}, true, Free()},
        {"wall holding a thing (code 20)", {32, 32, Z(kThingRow)}, {672, 32, Z(kThingRow)}, false, Free()},
        {"floor plate", {32, 32, Z(kPlateRow)}, {672, 32, Z(kPlateRow)}, false, Free()},
        // A tile value past the texture lines takes line 0's kind: a wall.
        {"tile past the texture lines",
         {32, 32, Z(kPastListRow)},
         {672, 32, Z(kPastListRow)},
         false,
         Blocked({304, 0, Z(kPastListRow)}, 5, kPastListRow)},
        // A door cell passes while the sample before each of its samples lies within about 45
        // units of either end, so a line through all 64 units of it from 50 away is blocked.
        {"door 40 units from the start",
         {280, 32, Z(kDoorRow)},
         {340, 32, Z(kDoorRow)},
         false,
         Free({312, 32, Z(kDoorRow)}, 0, 0, true)},
        {"door at the start",
         {330, 32, Z(kDoorRow)},
         {672, 32, Z(kDoorRow)},
         false,
         Free({362, 32, Z(kDoorRow)}, 0, 0, true)},
        {"door near the end",
         {32, 32, Z(kDoorRow)},
         {340, 32, Z(kDoorRow)},
         false,
         Free({320, 32, Z(kDoorRow)}, 0, 0, true)},
        {"door 50 units from both ends",
         {270, 32, Z(kDoorRow)},
         {434, 32, Z(kDoorRow)},
         false,
         Blocked({318, 0, Z(kDoorRow)}, 5, kDoorRow, true)},
        // Straight down: y 48, 32, 16, then 0 is the floor.
        {"dip to the floor",
         {100, 48, Z(kEmptyRow)},
         {100, -48, Z(kEmptyRow)},
         false,
         Blocked({100, 0, Z(kEmptyRow)}, 1, kEmptyRow)},
        // y 8, then -8 is below storey 0.
        {"below storey 0",
         {100, 8, Z(kEmptyRow)},
         {100, -100, Z(kEmptyRow)},
         false,
         Blocked({100, 8, Z(kEmptyRow)}, 1, kEmptyRow)},
        // y 100, 116, then 132 is above the top of storey 1: free from there on.
        {"leaving the top storey",
         {100, 100, Z(kEmptyRow)},
         {100, 400, Z(kEmptyRow)},
         false,
         Free({100, 116, Z(kEmptyRow)}, 1, kEmptyRow)},
        {"no length", {330, 32, Z(kWallRow)}, {330, 32, Z(kWallRow)}, false, Free()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectHit(Cast(c.from, c.to, c.seeThroughAlpha), c.expected);
        ExpectHit(MapRayCastByValue(Level(), Tiles(), c.from, c.to, c.seeThroughAlpha), c.expected);
    }
}

TEST_F(MapRayCastTest, WithoutTextureLinesNoTileBlocks)
{
    const std::vector<int32_t> noKinds;
    const std::vector<bool> noSeeThrough;
    const MapRayHit hit =
        MapRayCast(Level(), {noKinds, 0, noSeeThrough}, {32, 32, Z(kWallRow)}, {672, 32, Z(kWallRow)}, false);
    ExpectHit(hit, Free());
}

// A line to or from something 1e9 units away has tens of millions of samples outside the grid;
// the cast passes over them and gives what sampling each one would.
TEST_F(MapRayCastTest, FarEndsGiveTheSameResultAsSamplingEveryPoint)
{
    const float far = 1e9f;
    ExpectHit(Cast({32, 32, Z(kWallRow)}, {far, 32, Z(kWallRow)}), Blocked({304, 0, Z(kWallRow)}, 5, kWallRow));
    // From the far end the samples fall on multiples of 16: 384 is the last before column 5.
    ExpectHit(Cast({far, 32, Z(kWallRow)}, {32, 32, Z(kWallRow)}), Blocked({384, 0, Z(kWallRow)}, 5, kWallRow));
    ExpectHit(Cast({-far, 32, Z(kWallRow)}, {far, 32, Z(kWallRow)}), Blocked({304, 0, Z(kWallRow)}, 5, kWallRow));
    ExpectHit(Cast({32, 32, Z(kEmptyRow)}, {far, 32, Z(kEmptyRow)}), Free());
    ExpectHit(Cast({-far, 32, -far}, {far, 32, -0.5f * far}), Free());
    ExpectHit(Cast({32, 32, Z(kEmptyRow)}, {1e30f, 32, Z(kEmptyRow)}), Free());

    // Rising far out: free at the first sample above the top of storey 1 (y 128), the one before
    // still below it and on the line.
    const sf::Vector3f from(100, 32, Z(kEmptyRow));
    const sf::Vector3f up(far, 1e6f, Z(kEmptyRow));
    const double rise = 16.0 * (1e6 - 32) / std::hypot(far - 100.0, 1e6 - 32);
    const MapRayHit free = Cast(from, up);
    EXPECT_FALSE(free.hit);
    EXPECT_LT(free.point.y, 128.0f);
    EXPECT_GE(free.point.y, 128.0 - rise);
    EXPECT_NEAR(free.point.x, 100.0 + (free.point.y - 32.0) * (far - 100.0) / (1e6 - 32), 1.0);
    EXPECT_GT(free.cellX, 63);
    // Falling far out: blocked at the first sample at or below y 0.
    const MapRayHit blocked = Cast(from, {-far, -1e6f, Z(kEmptyRow)});
    EXPECT_TRUE(blocked.hit);
    EXPECT_GE(blocked.point.y, 0.0f);
    EXPECT_LE(blocked.point.y, rise);
    EXPECT_LT(blocked.cellX, 0);
}

TEST_F(MapRayCastTest, PointIsVisibleWhenAnyOfFivePointsAcrossItsWidthSeesTheEye)
{
    const sf::Vector3f right(0, 0, 1);
    struct Case {
        const char* what;
        sf::Vector3f point, eye;
        bool visible;
    };
    const Case cases[] = {
        {"behind a solid wall", {600, 32, Z(kWallRow)}, {32, 32, Z(kWallRow)}, false},
        {"behind a transparent wall", {600, 32, Z(kAlphaRow)}, {32, 32, Z(kAlphaRow)}, true},
        // Its middle is behind the wall, its side edge (z 136) in the free row next to it.
        {"half behind a wall", {600, 32, 120}, {32, 32, 140}, true},
        {"in the open", {600, 32, Z(kEmptyRow)}, {32, 32, Z(kEmptyRow)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPointVisible(Level(), Tiles(), right, c.point, c.eye, 16.0f), c.visible);
    }
}

}  // namespace
