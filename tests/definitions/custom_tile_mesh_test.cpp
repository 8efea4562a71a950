#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/settings/settings.h"
#include "custom_tile_mesh_support.h"
#include "support/files.h"

namespace {

// Makes "staticshadows" readable by the builder, and puts gSettings back afterwards.
class StaticShadows {
public:
    explicit StaticShadows(bool on) : saved_(gSettings)
    {
        settings_.staticshadows = on;
        gSettings = &settings_;
    }
    ~StaticShadows() { gSettings = saved_; }

private:
    Settings settings_{"Config.ini"};
    Settings* saved_;
};

struct ShapeCase {
    const char* name;
    CustomTilePart part;
    bool cap;
    bool staticShadows;
    std::size_t vertices;
    std::size_t triangles;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const ShapeCase kShapes[] = {
    // Two rings of five; sides only: a full-storey circle on the floor shows no cap.
    {"CircleFullStorey", Circle(16, 4, 64), false, false, 10, 8},
    {"CircleShortAndRaisedGetsBothCaps", Circle(16, 4, 32, 16), false, false, 20, 14},
    {"CircleSevenSegments", Circle(16, 7, 64), false, false, 16, 14},
    {"CircleCapped", Circle(16, 4, 64), true, false, 20, 14},
    {"CircleFractionalSegmentsTruncate", Circle(16, 4.9f, 64), false, false, 10, 8},
    {"CircleOneSegmentHasNoCapFan", Circle(16, 1, 32), false, false, 6, 2},
    {"PrismSquare", Square(kTilePolygon, 16, 64), false, false, 16, 8},
    {"PrismSquareCapped", Square(kTilePolygon, 16, 64), true, false, 24, 12},
    {"PrismFlatHasOnlyItsTop", Square(kTilePolygon, 16, 0), false, false, 4, 2},
    {"PlaneFlatAndRaisedShowsBothFaces", Raised(Square(kTilePlane, 16, 0), 8), false, false, 8, 4},
    {"PlaneFullStorey", Square(kTilePlane, 16, 64), false, false, 0, 0},
    {"Wall", Outline(kTileWall, 64, {{-32, 0}, {32, 0}}), false, false, 4, 2},
    {"Slope", Square(kTileSlope, 32, 32), false, false, 4, 2},
    {"CornerSlope", Outline(kTileCornerSlope, 32, {{-32, -32}, {32, -32}, {32, 32}}), false, false, 3, 1},
    {"CornerSlopeExtraPointsAddNoTriangles",
     Outline(kTileCornerSlope, 32, {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}}), false, false, 4, 1},
    // Four segments as an outline: 360, 270, 180, 90, 0 degrees, the last edge of zero length.
    {"StaticShadowsCircleIsPrismOfFiveEdges", Circle(16, 4, 64), false, true, 20, 10},
    {"StaticShadowsCircleCapped", Circle(16, 4, 64), true, true, 30, 16},
    {"StaticShadowsLeaveOutlinesAlone", Square(kTilePolygon, 16, 64), false, true, 16, 8},
    {"DoubleSidedDoubles", DoubleSided(Square(kTilePolygon, 16, 32)), false, false, 40, 20},
    {"DoubleSidedWall", DoubleSided(Outline(kTileWall, 64, {{-32, 0}, {32, 0}})), false, false, 8, 4},
    {"InvisibleAddsNothing", Hidden(Circle(16, 4, 32)), false, false, 0, 0},

    // Parts that lack what their kind reads add nothing instead of reading past their points
    // or dividing by a zero segment count.
    {"WallOfOnePoint", Outline(kTileWall, 64, {{-32, 0}}), false, false, 0, 0},
    {"SlopeOfThreePoints", Outline(kTileSlope, 32, {{-32, -32}, {32, -32}, {32, 32}}), false, false, 0, 0},
    {"CornerSlopeOfTwoPoints", Outline(kTileCornerSlope, 32, {{-32, -32}, {32, -32}}), false, false, 0, 0},
    {"CircleOfNoSegments", Circle(16, 0, 32), false, false, 0, 0},
    {"CircleOfNegativeSegments", Circle(16, -3, 32), false, false, 0, 0},
    {"CircleOfNaNSegments", Circle(16, kNaN, 32), false, false, 0, 0},
    {"StaticShadowsCircleOfNoSegments", Circle(16, 0.5f, 32), false, true, 0, 0},
    // Past the fourth point a slope gets vertices but no triangles over missing vertices.
    {"SlopeOfSixPoints", Outline(kTileSlope, 32, {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}, {0, 0}, {1, 1}}), false,
     false, 6, 2},
    // Outlines under three points have no area: sides, but no cap fan.
    {"PrismOfTwoPoints", Outline(kTilePolygon, 32, {{-32, 0}, {32, 0}}), true, false, 8, 4},
    {"PlaneOfTwoPoints", Outline(kTilePlane, 0, {{-32, 0}, {32, 0}}), true, false, 0, 0},
    {"PrismWithoutPoints", Outline(kTilePolygon, 32, {}), true, false, 0, 0},
    // Absurd radii give absurd positions but a countable texture wrap.
    {"CircleOfHugeRadius", Circle(1e30f, 4, 64), false, false, 10, 8},
    {"CircleOfNaNRadius", Circle(kNaN, 4, 64), false, false, 10, 8},
    // A segment count that would need gigabytes is held at 1024.
    {"CircleOfHugeSegmentCount", Circle(16, 1e9f, 64), false, false, 2050, 2048},
    // Under one degree per step the outline still walks down to 0: 361 points.
    {"StaticShadowsCircleOfFineSegments", Circle(16, 720, 64), false, true, 361 * 4, 361 * 2},
};

class CustomTileShapes : public ::testing::TestWithParam<ShapeCase> {
protected:
    ScopedWorkDir dir;
};

TEST_P(CustomTileShapes, CountsAndConsistentLists)
{
    const ShapeCase& c = GetParam();
    StaticShadows shadows(c.staticShadows);
    CustomTile tile = TileOf({c.part}, c.cap);
    const Mesh& mesh = Built(tile);
    EXPECT_EQ(mesh.positions.size(), c.vertices);
    EXPECT_EQ(mesh.parts.size(), c.triangles);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.texCoords.size(), mesh.positions.size());
    for (const MeshPart& part : mesh.parts)
        for (const std::uint32_t corner : part.corners)
            ASSERT_LT(corner, mesh.positions.size());
    for (const sf::Vector3f& n : mesh.normals)
        ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
}

INSTANTIATE_TEST_SUITE_P(Table, CustomTileShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomTileMesh, SkippedPartsAreLoggedAndTheRestBuilt)
{
    ScopedWorkDir dir;
    CustomTile tile =
        TileOf({Outline(kTileWall, 64, {{-32, 0}}), Circle(16, 0, 32), Circle(16, 4, 64), Circle(16, 5000, 0)});
    tile.name = "Broken";
    const Mesh& mesh = Built(tile);
    EXPECT_EQ(mesh.parts.size(), 8u + 1023u);
    EXPECT_EQ(LogText(),
              "Custom tile \"Broken\", shape 1: needs 2 points, has 1; not drawn\n"
              "Custom tile \"Broken\", shape 2: a circle needs at least 1 segment; not drawn\n"
              "Custom tile \"Broken\", shape 4: circle drawn with 1024 segments\n");
}

TEST(CustomTileMesh, BuiltOnceUntilDropped)
{
    CustomTile tile = TileOf({Circle(16, 4, 64)});
    tile.BuildMesh();
    const Mesh* first = tile.mesh.get();
    tile.parts.push_back(Circle(8, 4, 64));
    tile.BuildMesh();
    EXPECT_EQ(tile.mesh.get(), first);
    EXPECT_EQ(tile.mesh->positions.size(), 10u);
    tile.mesh.reset();  // what a level change does
    tile.BuildMesh();
    EXPECT_EQ(tile.mesh->positions.size(), 20u);
}

}  // namespace
