// Where the custom-tile shapes put their vertices, normals and texture coordinates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/math/degrees.h"
#include "core/settings/settings.h"
#include "custom_tile_mesh_support.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "definitions/tiles/flipped_faces.h"
#include "support/demo_data.h"
#include "support/files.h"

namespace {

void ExpectNear(const sf::Vector3f& actual, const sf::Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const sf::Vector2f& actual, const sf::Vector2f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CustomTileFaces, CircleRingsWrapTheTextureAndLeanTheNormals)
{
    CustomTile tile = TileOf({Circle(16, 4, 64)});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 10u);
    // 16 x 6.283 / 64 = 1.57 wraps, rounded up to 2; more than one wrap repeats the texture.
    EXPECT_TRUE(tile.repeatTexture);
    const float u[] = {1.0f, 0.5f, 0.0f, -0.5f, -1.0f};
    for (int j = 0; j < 5; ++j) {
        ExpectNear(mesh.texCoords[j], {u[j], 1.0f});      // bottom ring: v = height / 64
        ExpectNear(mesh.texCoords[5 + j], {u[j], 0.0f});  // top ring
        const float a = static_cast<float>(j) * 90.0f * kDegreesToRadians;
        const sf::Vector3f ring = j == 4 ? sf::Vector3f(16, 0, 0) : sf::Vector3f(16 * std::cos(a), 0, 16 * std::sin(a));
        ExpectNear(WorldOf(mesh.positions[j]), ring);
        ExpectNear(WorldOf(mesh.positions[5 + j]), ring + sf::Vector3f(0, 64, 0));
        // The normal leads the vertex by 22 degrees around the ring, whatever the segment count.
        ExpectNear(WorldOf(mesh.normals[j]), {std::cos(a + 0.3839611f), 0.0f, std::sin(a + 0.3839611f)});
    }
    // Sides wind counter-clockwise seen from outside: the first triangle's normal in mesh space
    // agrees with the outward normals of its corners.
    const sf::Vector3f p0 = mesh.positions[0], p1 = mesh.positions[5], p2 = mesh.positions[1];
    const sf::Vector3f e1 = p1 - p0, e2 = p2 - p0;
    const sf::Vector3f face(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
    EXPECT_GT(face.x * mesh.normals[0].x + face.z * mesh.normals[0].z, 0.0f);
}

TEST(CustomTileFaces, CircleOfSevenClosesOnItsFirstVertex)
{
    CustomTile tile = TileOf({Circle(16, 7, 64)});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 16u);
    EXPECT_EQ(mesh.positions[7], mesh.positions[0]);
    EXPECT_EQ(mesh.positions[15], mesh.positions[8]);
    const float a = 360.0f / 7.0f * kDegreesToRadians;
    ExpectNear(WorldOf(mesh.positions[1]), {16 * std::cos(a), 0, 16 * std::sin(a)});
}

TEST(CustomTileFaces, CircleCapsFaceOutAndMapTheCellFromAbove)
{
    CustomTile tile = TileOf({Circle(16, 4, 32, 16)});
    tile.parts[0].offset[0] = 8;
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 20u);
    // Top cap copies of the top ring, then bottom cap copies of the bottom ring.
    ExpectNear(WorldOf(mesh.positions[10]), {16 + 8, 48, 0});
    ExpectNear(WorldOf(mesh.normals[10]), {0, 1, 0});
    ExpectNear(mesh.texCoords[10], {(16 + 8 + 32) / 64.0f, 0.5f});
    ExpectNear(WorldOf(mesh.positions[15]), {16 + 8, 16, 0});
    ExpectNear(WorldOf(mesh.normals[15]), {0, -1, 0});
    const std::vector<std::array<std::uint32_t, 3>> fans = {{10, 12, 11}, {10, 13, 12}, {10, 14, 13},
                                                            {15, 16, 17}, {15, 17, 18}, {15, 18, 19}};
    for (std::size_t i = 0; i < fans.size(); ++i) {
        const MeshPart& part = mesh.parts[8 + i];
        EXPECT_EQ((std::array<std::uint32_t, 3>{part.corners[0], part.corners[1], part.corners[2]}), fans[i]);
    }
}

TEST(CustomTileFaces, SmallCircleDoesNotRepeat)
{
    CustomTile tile = TileOf({Circle(8, 4, 64)});  // 0.785 wraps: 1
    const Mesh& mesh = Built(tile);
    EXPECT_FALSE(tile.repeatTexture);
    ExpectNear(mesh.texCoords[2], {0.5f, 1.0f});
}

// u of the first and second vertex (the top at each end of an edge) of every side of a clockwise
// square: each side reads left to right from outside, v counts storeys down from the floor.
TEST(CustomTileFaces, PrismSidesTakeTheirTextureFromTheWayTheyFace)
{
    CustomTile tile = TileOf({Square(kTilePolygon, 32, 64)});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 16u);
    struct Side {
        sf::Vector3f normal;
        float uFirst, uSecond;
    };
    const Side sides[] = {
        {{0, 0, -1}, 0.0f, -1.0f},  // along z = -32, looks toward -z: u = -x
        {{1, 0, 0}, 0.0f, -1.0f},   // along x = 32, looks toward +x: u = -z
        {{0, 0, 1}, 1.0f, 0.0f},    // looks toward +z: u = x
        {{-1, 0, 0}, 1.0f, 0.0f},   // looks toward -x: u = z
    };
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        for (int k = 0; k < 4; ++k)
            ExpectNear(WorldOf(mesh.normals[4 * s + k]), sides[s].normal);
        ExpectNear(mesh.texCoords[4 * s + 0], {sides[s].uFirst, -1.0f});
        ExpectNear(mesh.texCoords[4 * s + 1], {sides[s].uSecond, -1.0f});
        ExpectNear(mesh.texCoords[4 * s + 2], {sides[s].uSecond, 0.0f});
        ExpectNear(mesh.texCoords[4 * s + 3], {sides[s].uFirst, 0.0f});
    }
}

TEST(CustomTileFaces, PrismDiagonalSideAndFramesMapFromAbove)
{
    // A 45-degree side takes the top-down mapping; the strip of 2 frames halves u, frame 1 the second half.
    CustomTile tile = TileOf({Outline(kTilePolygon, 64, {{-32, -32}, {32, -32}, {32, 32}})});
    tile.framesNumber = 2;
    tile.parts[0].frame = 1;
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 12u);
    ExpectNear(mesh.texCoords[1], {(1 - 1.0f) / 2, -1.0f});  // first side: u = -x framed
    ExpectNear(mesh.texCoords[8], {(1 + 1.0f) / 2, 1.0f});   // diagonal from (32, 32): (x, z) / 64 from the corner
    ExpectNear(mesh.texCoords[9], {(1 + 0.0f) / 2, 0.0f});
    ExpectNear(WorldOf(mesh.normals[8]), {-0.70711f, 0, 0.70711f});
}

TEST(CustomTileFaces, FramesBelowOneCountAsOne)
{
    for (const int32_t frames : {0, -2}) {
        CustomTile tile = TileOf({Square(kTilePlane, 32, 0)});
        tile.framesNumber = frames;
        const Mesh& mesh = Built(tile);
        ASSERT_EQ(mesh.texCoords.size(), 4u);
        ExpectNear(mesh.texCoords[1], {1.0f, 0.0f});
    }
}

TEST(CustomTileFaces, CounterClockwisePrismKeepsItsInwardNormals)
{
    CustomTile tile = TileOf({Outline(kTilePolygon, 64, {{-32, -32}, {-32, 32}, {32, 32}, {32, -32}})});
    const Mesh& mesh = Built(tile);
    // The side at x = -32 faces +x, into the prism.
    ExpectNear(WorldOf(mesh.normals[0]), {1, 0, 0});
}

TEST(CustomTileFaces, PrismCapsFaceUpAndDown)
{
    CustomTile tile = TileOf({Raised(Square(kTilePolygon, 32, 16), 8)});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 24u);
    ExpectNear(WorldOf(mesh.positions[16]), {-32, 24, -32});
    ExpectNear(WorldOf(mesh.normals[16]), {0, 1, 0});
    ExpectNear(mesh.texCoords[18], {1, 1});
    ExpectNear(WorldOf(mesh.positions[20]), {-32, 8, -32});
    ExpectNear(WorldOf(mesh.normals[20]), {0, -1, 0});
    EXPECT_EQ(mesh.parts[8].corners[0], 18u);  // top fan (j + 1, j, 0)
    EXPECT_EQ(mesh.parts[8].corners[2], 16u);
    EXPECT_EQ(mesh.parts[10].corners[1], 21u);  // bottom fan (0, j, j + 1)
}

TEST(CustomTileFaces, WallFacesAwayFromItsPointsAndMapsTheWholeTexture)
{
    CustomTile tile = TileOf({Outline(kTileWall, 64, {{-32, 0}, {32, 0}})});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 4u);
    for (const sf::Vector3f& n : mesh.normals)
        ExpectNear(WorldOf(n), {0, 0, 1});
    ExpectNear(WorldOf(mesh.positions[0]), {-32, 64, 0});
    ExpectNear(mesh.texCoords[0], {1, -1});  // top at A
    ExpectNear(mesh.texCoords[1], {1, 0});   // bottom at A
    ExpectNear(mesh.texCoords[2], {0, 0});   // bottom at B
    ExpectNear(mesh.texCoords[3], {0, -1});  // top at B
}

TEST(CustomTileFaces, WallTextureScaleAndOffsetStartInTheFirstRepeat)
{
    CustomTilePart wall = Outline(kTileWall, 32, {{0, -32}, {0, 32}});
    wall.texScale = {2.0f, 0.5f};
    wall.texOffset = {0.25f, -3.0f};
    CustomTile tile = TileOf({wall});
    const Mesh& mesh = Built(tile);
    // uStart = 0.25 - 2 = -1.75 -> 0.25; vStart = -3.5 -> 0.5.
    ExpectNear(mesh.texCoords[0], {2.25f, 0.25f});
    ExpectNear(mesh.texCoords[2], {0.25f, 0.5f});
    ExpectNear(WorldOf(mesh.normals[0]), {-1, 0, 0});
}

TEST(CustomTileFaces, OffsetMovesEveryShapeButWalls)
{
    const sf::Vector3f offset(5, 3, 7);
    CustomTilePart wall = Outline(kTileWall, 64, {{-32, 0}, {32, 0}});
    CustomTilePart circle = Circle(16, 4, 64);
    CustomTilePart prism = Square(kTilePolygon, 16, 64);
    for (CustomTilePart* part : {&wall, &circle, &prism})
        part->offset = {offset.x, offset.y, offset.z};
    CustomTile tile = TileOf({wall, circle, prism});
    const Mesh& mesh = Built(tile);
    ExpectNear(WorldOf(mesh.positions[1]), {-32, 3, 0});     // the wall is only lifted
    ExpectNear(WorldOf(mesh.positions[4]), {16 + 5, 3, 7});  // circle, first bottom vertex
    // The raised circle has its two rings and a bottom cap; then the prism's bottom at p0.
    ExpectNear(WorldOf(mesh.positions[4 + 15 + 3]), {-16 + 5, 3, -16 + 7});
}

TEST(CustomTileFaces, SlopeRisesTowardItsFirstEdge)
{
    CustomTile tile = TileOf({Square(kTileSlope, 32, 32)});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 4u);
    ExpectNear(WorldOf(mesh.positions[0]), {-32, 32, -32});
    ExpectNear(WorldOf(mesh.positions[1]), {32, 32, -32});
    ExpectNear(WorldOf(mesh.positions[2]), {32, 0, 32});
    ExpectNear(WorldOf(mesh.positions[3]), {-32, 0, 32});
    // Up and leaning toward +z, down the slope.
    for (const sf::Vector3f& n : mesh.normals)
        ExpectNear(WorldOf(n), {0, 0.894427f, 0.447214f});
    ExpectNear(mesh.texCoords[2], {1, 1});
    EXPECT_EQ(mesh.parts[0].corners[0], 2u);
    EXPECT_EQ(mesh.parts[1].corners[0], 3u);
}

TEST(CustomTileFaces, CornerSlopeIsMirroredInZButNotItsTexture)
{
    CustomTile tile = TileOf({Outline(kTileCornerSlope, 32, {{-32, -32}, {32, -32}, {32, 32}})});
    const Mesh& mesh = Built(tile);
    ASSERT_EQ(mesh.positions.size(), 3u);
    ExpectNear(WorldOf(mesh.positions[0]), {-32, 0, 32});
    ExpectNear(WorldOf(mesh.positions[1]), {32, 32, 32});
    ExpectNear(WorldOf(mesh.positions[2]), {32, 0, -32});
    ExpectNear(mesh.texCoords[0], {0, 0});
    ExpectNear(mesh.texCoords[2], {1, 1});
    const sf::Vector3f n = WorldOf(mesh.normals[0]);
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f);
    EXPECT_GT(n.y, 0.0f);
}

TEST(CustomTileFaces, StaticShadowsCircleIsAnOutlineOfEightTextureSteps)
{
    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
    settings.staticshadows = true;
    Settings* saved = gSettings;
    gSettings = &settings;
    CustomTilePart part = Circle(16, 4, 64);
    part.texScale = {2.0f, 1.0f};
    CustomTile tile = TileOf({part});
    const Mesh& mesh = Built(tile);
    gSettings = saved;

    ASSERT_EQ(mesh.positions.size(), 20u);
    EXPECT_TRUE(tile.repeatTexture);
    // 360, 270, 180, 90, 0 degrees at (r cos a, -r sin a): clockwise from above, normals outward.
    // The engine's degree factor leaves 360 degrees 0.003 short of the first point.
    const sf::Vector3f points[] = {{16, 0, 0}, {0, 0, 16}, {-16, 0, 0}, {0, 0, -16}, {16, 0, 0}};
    const float uStart = 0.0f;  // 0 - 2 raised to 0
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(WorldOf(mesh.positions[4 * i]), points[i] + sf::Vector3f(0, 64, 0), 1e-2f);
        ExpectNear(WorldOf(mesh.positions[4 * i + 3]), points[i], 1e-2f);
        ExpectNear(WorldOf(mesh.normals[4 * i]), points[i] / 16.0f, 1e-2f);
        // k = 2 wraps over eight steps, whatever the segment count.
        ExpectNear(mesh.texCoords[4 * i], {(1 - i * 2 / 8.0f) * 2 + uStart, -1.0f});
        ExpectNear(mesh.texCoords[4 * i + 2], {(1 - (i + 1) * 2 / 8.0f) * 2 + uStart, 0.0f});
    }
    // The last edge runs from 0 degrees back to 360: no length.
    ExpectNear(mesh.positions[16], mesh.positions[17], 1e-2f);
    EXPECT_TRUE(tile.parts[0].points.empty());  // the stored part is left as it was
}

TEST(CustomTileFaces, FlippedFacesCopyVerticesAndReverseTriangles)
{
    CustomTile tile = TileOf({Outline(kTileCornerSlope, 32, {{-32, -32}, {32, -32}, {32, 32}})});
    Mesh mesh = Built(tile);
    AppendFlippedFaces(mesh);
    ASSERT_EQ(mesh.positions.size(), 6u);
    ASSERT_EQ(mesh.parts.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.positions[3 + i], mesh.positions[i]);
        EXPECT_EQ(mesh.texCoords[3 + i], mesh.texCoords[i]);
        EXPECT_EQ(mesh.normals[3 + i], -mesh.normals[i]);
    }
    EXPECT_EQ(mesh.parts[1].corners[0], 5u);
    EXPECT_EQ(mesh.parts[1].corners[1], 4u);
    EXPECT_EQ(mesh.parts[1].corners[2], 3u);
}

// The demo's two tiles as a level builds them: a capped pillar of 12 sides, and a low wall with
// a double-sided step slope in front of it.
TEST(CustomTileFaces, DemoTiles)
{
    DemoData demo;
    std::vector<CustomTile> tiles;
    LoadCustomTiles(tiles);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].name, "Pillar");
    EXPECT_EQ(Built(tiles[0]).positions.size(), 52u);
    EXPECT_EQ(Built(tiles[0]).parts.size(), 46u);
    EXPECT_EQ(tiles[1].name, "LowWall");
    EXPECT_EQ(Built(tiles[1]).positions.size(), 28u);
    EXPECT_EQ(Built(tiles[1]).parts.size(), 14u);
}

}  // namespace
