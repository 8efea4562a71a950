#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "support/lightmap_scene.h"
#include "world/lightmap/lightmapper.h"

namespace {

constexpr float kEps = 1e-6f;

class LightmapperTest : public ::testing::Test {
protected:
    Lightmapper Make(int size, int triangles, std::size_t parallelWork = kParallelLightmapWork)
    {
        return Lightmapper(size, triangles, scene.lights, scene.ambient, scene.collision, parallelWork);
    }

    // The right triangle over x 64..128, z 64..128 of the floor, its right angle at (128, 128).
    void RightFloorTriangle(Mesh& mesh) { AddWorldTriangle(mesh, {64, 0, 128}, {128, 0, 128}, {128, 0, 64}); }

    void ExpectAmbient(sf::Color c, const std::string& what)
    {
        EXPECT_NEAR(c.r, scene.ambient.r, 1) << what;
        EXPECT_NEAR(c.g, scene.ambient.g, 1) << what;
        EXPECT_NEAR(c.b, scene.ambient.b, 1) << what;
        EXPECT_EQ(c.a, 255) << what;
    }

    LightmapScene scene;
};

TEST_F(LightmapperTest, LitTrianglesTakeBlocksInTurnUnlitOnesTheCorner)
{
    scene.AddLight({96, 48, 96}, 500);
    Lightmapper lightmapper = Make(16, 36);
    ASSERT_EQ(lightmapper.Layout().side, 128);
    Mesh floor;
    RightFloorTriangle(floor);
    Mesh out;
    lightmapper.AddTriangle(floor, out, floor.parts[0], 2, 2, 16, 16);
    ASSERT_EQ(out.texCoords.size(), 3u);
    const sf::Vector2f expected[] = {{2 / 128.f, 2 / 128.f}, {18 / 128.f, 2 / 128.f}, {18 / 128.f, 18 / 128.f}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(out.texCoords[k].x, expected[k].x, kEps) << k;
        EXPECT_NEAR(out.texCoords[k].y, expected[k].y, kEps) << k;
        EXPECT_EQ(out.positions[k], floor.positions[k]);
        EXPECT_EQ(out.normals[k], sf::Vector3f(0, -1, 0));  // up, in mesh space
    }
    EXPECT_EQ(out.parts[0].corners[2], 2u);
    EXPECT_EQ(lightmapper.Column(), 1);
    // Lit from above, corners included: the bottom corner's row is one texel wide.
    lightmapper.RasterizeTriangle(out, out.parts[0]);
    for (auto [x, y] : {std::pair{2u, 2u}, {18u, 2u}, {18u, 18u}, {10u, 6u}})
        EXPECT_GT(lightmapper.Image().getPixel(x, y).r, scene.ambient.r + 20) << x << ", " << y;
    EXPECT_EQ(lightmapper.Image().getPixel(3, 10), sf::Color(0, 0, 0, 0));  // outside the triangle

    // Five more fill the first row of six blocks; the cursor goes to the next row.
    for (int i = 0; i < 5; ++i)
        lightmapper.AddTriangle(floor, out, floor.parts[0], 2, 2, 16, 16);
    EXPECT_EQ(lightmapper.Column(), 0);
    EXPECT_EQ(lightmapper.Row(), 1);

    // The light below the floor: the triangle faces away, points at the corner, takes no block.
    scene.lights[0]->position.y = -48;
    lightmapper.AddTriangle(floor, out, floor.parts[0], 2, 2, 16, 16);
    for (int k = 18; k < 21; ++k)
        EXPECT_EQ(out.texCoords[k], sf::Vector2f(kUnlitLightmapCoordinate, kUnlitLightmapCoordinate));
    EXPECT_EQ(lightmapper.Column(), 0);
    EXPECT_EQ(lightmapper.Row(), 1);
    EXPECT_EQ(lightmapper.Stats().litTriangles, 6u);

    // Its three texel points are one: the level edges must not divide by zero, and the corner
    // texel alone takes the unlit colour.
    const int written = CountWritten(lightmapper.Image());
    EXPECT_EQ(lightmapper.RasterizeTriangle(out, out.parts[6]), 2u);  // its row belongs to both halves
    EXPECT_EQ(CountWritten(lightmapper.Image()), written + 1);
    ExpectAmbient(lightmapper.Image().getPixel(127, 127), "corner");
}

// Whatever its shape, a lit triangle writes only inside the size x size square of its block
// (and the last texel of the image, for unlit ones): its neighbours' texels are never touched.
TEST_F(LightmapperTest, TrianglesStayInsideTheirBlocks)
{
    // Far lights on every side: every triangle faces one; no texel is in range, so no casts.
    for (sf::Vector3f at :
         {sf::Vector3f(1e4f, 0, 0), {-1e4f, 0, 0}, {0, 1e4f, 0}, {0, -1e4f, 0}, {0, 0, 1e4f}, {0, 0, -1e4f}})
        scene.AddLight(at + sf::Vector3f(150, 150, 150), 1);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(100, 200);
    MapChunk chunk;
    Mesh& part = chunk.parts[nullptr];
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        auto point = [&] { return sf::Vector3f(coordinate(random), coordinate(random), coordinate(random)); };
        AddWorldTriangle(part, point(), point(), point());
    }
    Lightmapper lightmapper = Make(16, count);
    lightmapper.AddChunk(chunk);
    const LightmapLayout& layout = lightmapper.Layout();
    const int blocksPerRow = layout.lastColumn + 1;
    const int lit = static_cast<int>(lightmapper.Stats().litTriangles);
    EXPECT_GE(lit, count - 2);  // only slivers without area face nothing
    const sf::Image& image = lightmapper.Image();
    int outside = 0;
    for (int y = 0; y < layout.side; ++y) {
        for (int x = 0; x < layout.side; ++x) {
            if (image.getPixel(x, y) == sf::Color(0, 0, 0, 0) || (x == layout.side - 1 && y == layout.side - 1))
                continue;
            const int bx = x / layout.BlockSide();
            const int by = y / layout.BlockSide();
            const int ix = x % layout.BlockSide();
            const int iy = y % layout.BlockSide();
            const bool inSquare = ix >= kLightmapMargin && ix <= kLightmapMargin + layout.size && iy >= kLightmapMargin
                                  && iy <= kLightmapMargin + layout.size;
            outside += !(inSquare && bx < blocksPerRow && by * blocksPerRow + bx < lit);
        }
    }
    EXPECT_EQ(outside, 0);
}

// Texel colours for a floor texel at (100, 0, 100), or one on a wall face, against lights and
// shapes in turn.
TEST_F(LightmapperTest, TexelColours)
{
    using Setup = std::function<void(LightmapScene&)>;
    auto pillar = [](sf::Vector3f at, float radius) -> Setup {
        return [=](LightmapScene& s) {
            Collision::CollisionCircle* circle = s.collision.AddCircle(radius, 64);
            circle->position = at;
            s.collision.AddToGrid(circle, Collision::kGroupMapGeometry);
        };
    };
    auto wall = [](sf::Vector3f at, float width, int32_t group) -> Setup {
        return [=](LightmapScene& s) { s.collision.AddRectangle(at.x, 0, at.z, width, 64, 64, group); };
    };
    const sf::Vector3f floorPoint(100, 0, 100);
    const sf::Vector3f wallPoint(100.01f, 20, 100);  // a hair inside the face x = 100
    const sf::Vector3f up(0, -1, 0);                 // normals in mesh space
    const sf::Vector3f towardMinusX(-1, 0, 0);
    const struct {
        const char* what;
        sf::Vector3f light;
        float range;
        Setup setup;
        sf::Vector3f point;  // world
        sf::Vector3f normal;
        bool lit;
    } cases[] = {
        {"in range, in view", {100, 50, 100}, 200, nullptr, floorPoint, up, true},
        {"out of range", {100, 50, 100}, 49, nullptr, floorPoint, up, false},
        {"behind the surface", {100, -50, 100}, 200, nullptr, floorPoint, up, false},
        {"behind a pillar", {200, 50, 100}, 300, pillar({150, 0, 100}, 10), floorPoint, up, false},
        {"behind a wall", {200, 50, 100}, 300, wall({150, 0, 100}, 4, 0), floorPoint, up, false},
        {"a wall of another group", {200, 50, 100}, 300, wall({150, 0, 100}, 4, 3), floorPoint, up, true},
        // The cast meets the ground just above a texel a little below it: the ground is a surface
        // texels lie on, not a shadow.
        {"a hair below the ground", {100, 50, 100}, 200, nullptr, {100, -0.01f, 100}, up, true},
        // A texel a hair inside the wall it lies on is not shadowed by that wall, but a shape that
        // stops shots (a pillar) shadows it.
        {"on a wall face", {50, 20, 100}, 200, wall({132, 0, 100}, 64, 0), wallPoint, towardMinusX, true},
        {"on a pillar", {50, 20, 100}, 200, pillar({120, 0, 100}, 20), wallPoint, towardMinusX, false},
    };
    for (const auto& c : cases) {
        LightmapScene s;
        s.AddLight(c.light, c.range);
        if (c.setup)
            c.setup(s);
        const Lightmapper lightmapper(16, 1, s.lights, s.ambient, s.collision);
        const sf::Color colour = lightmapper.ComputeTexel(ToMeshSpace(c.point), c.normal);
        if (c.lit) {
            EXPECT_GT(colour.r, s.ambient.r + 20) << c.what;
            EXPECT_GT(colour.b, s.ambient.b + 20) << c.what;
        } else {
            ExpectAmbient(colour, c.what);
        }
    }
}

// Diagonal walls have two equal largest normal components. Their triangles must still get
// finite coordinates and texels, lit through the wall they lie on.
TEST_F(LightmapperTest, DiagonalWallRoom)
{
    scene.AddLight({220, 40, 220}, 300);
    // The wedge of cell (2, 2) solid toward -x and -z: its face runs from (192, 128) to (128, 192).
    scene.collision.AddTilePolygon(160, 0, 160, 37);
    MapChunk chunk;
    Mesh& mesh = chunk.parts[nullptr];
    const sf::Vector3f a(192, 0, 128), b(128, 0, 192), c(128, 64, 192), d(192, 64, 128);
    AddWorldQuad(mesh, a, d, c, b);  // facing +x +z
    AddFloor(mesh, 192, 192, 256, 256);

    Lightmapper lightmapper = Make(16, 4);
    lightmapper.AddChunk(chunk);
    ASSERT_EQ(chunk.lightmapMesh.texCoords.size(), 12u);
    for (const sf::Vector2f& uv : chunk.lightmapMesh.texCoords)
        ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    EXPECT_EQ(lightmapper.Stats().litTriangles, 4u);
    EXPECT_NEAR(chunk.lightmapMesh.normals[0].x, std::sqrt(0.5f), kEps);
    EXPECT_NEAR(chunk.lightmapMesh.normals[0].z, -std::sqrt(0.5f), kEps);

    // The wall's two triangles fill blocks 0 and 1; most of their texels see the light.
    const sf::Image& image = lightmapper.Image();
    for (int block = 0; block < 2; ++block) {
        int bright = 0;
        for (int y = 2; y <= 18; ++y)
            for (int x = 2; x <= 18; ++x)
                bright += image.getPixel(block * 20 + x, y).r > scene.ambient.r + 20;
        EXPECT_GT(bright, 120) << block;
    }
}

// Made for fewer triangles than it is given, the atlas fills: the rest get no lightmap triangle,
// rather than coordinates past the image.
TEST_F(LightmapperTest, AFullAtlasPlacesNothingMore)
{
    scene.AddLight({96, 48, 96}, 1);
    MapChunk chunk;
    for (int i = 0; i < 40; ++i)
        RightFloorTriangle(chunk.parts[nullptr]);
    Lightmapper lightmapper = Make(16, 1);
    ASSERT_EQ(lightmapper.Layout().lastColumn, 5);
    lightmapper.AddChunk(chunk);
    EXPECT_EQ(chunk.lightmapMesh.parts.size(), 36u);
    EXPECT_EQ(lightmapper.Stats().unplaced, 4u);
    for (const sf::Vector2f& uv : chunk.lightmapMesh.texCoords)
        EXPECT_LT(std::max(uv.x, uv.y), 1.0f);
}

// From the data pack only the coordinates are wanted: the same blocks, no texel.
TEST_F(LightmapperTest, NegativeSizeLaysOutWithoutTexels)
{
    scene.AddLight({96, 48, 96}, 500);
    MapChunk chunk;
    RightFloorTriangle(chunk.parts[nullptr]);
    Lightmapper lightmapper = Make(-16, 1);
    EXPECT_FALSE(lightmapper.Layout().baking);
    lightmapper.AddChunk(chunk);
    ASSERT_EQ(chunk.lightmapMesh.texCoords.size(), 3u);
    EXPECT_NEAR(chunk.lightmapMesh.texCoords[1].x, 18 / 128.f, kEps);
    EXPECT_EQ(lightmapper.Column(), 1);
    EXPECT_EQ(CountWritten(lightmapper.Image()), 0);
    EXPECT_EQ(lightmapper.Stats().casts, 0u);
}

}  // namespace
