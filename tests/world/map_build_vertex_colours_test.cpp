// Vertex lighting of the level build: every part-mesh vertex gets a colour, and a vertex-lit
// level's lights are baked into it.
#include <GL/glew.h>

#include <cmath>

#include "map_build_fixture.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "world/map_build_steps.h"

namespace {

// World (100, 0, 100) with an upward normal, stored in mesh space.
Mesh FloorVertex()
{
    // Mesh space negates y and z: world (100, 0, 100) is stored as (100, -0, -100), and the upward
    // normal (0, 1, 0) as (0, -1, 0).
    Mesh part;
    part.AppendPosition(100.0f, -0.0f, -100.0f);
    part.AppendNormal(0.0f, -1.0f, 0.0f);
    part.AppendTexCoord(0.0f, 0.0f);
    return part;
}

class VertexColourTest : public MapBuildTest {
protected:
    // The map's light list takes ownership; the reference lets a test change further fields before
    // the colours are computed. The default colour is where the factor 0.5 in the expected values
    // comes from.
    Light& AddLight(sf::Vector3f position, float range, sf::Vector3f colour = {0.5f, 0.5f, 0.5f})
    {
        auto light = std::make_unique<Light>();
        light->position = position;
        light->range = range;
        light->colour = colour;
        return *map->lights.Add(std::move(light));
    }
    // Indexing creates the part under the null texture key on first use, so a test can assign a
    // mesh to it straight away.
    Mesh& Part() { return map->chunks[0][0].parts[nullptr]; }
};

TEST_F(VertexColourTest, ALightAddsLambertTimesFalloffTimesColourTwiceWithoutPerPixelLighting)
{
    struct Case {
        const char* name;
        sf::Vector3f light;
        float range;
        bool vertexLighting;
        bool perPixel;
        float expected;  // each channel
    };
    // With range r and reach 1.2 r, the falloff at distance d is 1 / ((82.5 / (r x 1.2 r)) x d^2 +
    // 1). At the reach itself this is 1 / (82.5 x 1.2 + 1) = 0.01 whatever the range, so the light
    // does not fade to zero but is cut off there. Range 0 would divide by zero and a light at the
    // vertex has no direction; both must give black, not NaN.
    const Case cases[] = {
        // a = 1 / ((82.5 / (80 x 96)) x 40^2 + 1) = 0.05498
        {"40 above", {100, 40, 100}, 80, true, true, 0.5f * 0.05498f},
        {"40 above, no per-pixel lighting", {100, 40, 100}, 80, true, false, 2 * 0.5f * 0.05498f},
        {"at 1.2 range still counts", {100, 96, 100}, 80, true, true, 0.5f * 0.0100f},
        {"beyond 1.2 range", {100, 96.5f, 100}, 80, true, true, 0.0f},
        // The squared distance rounds above the squared reach, the distance itself to the reach.
        {"at 1.2 range only after rounding",
         {102, 63.5685501f, 100},
         53,
         true,
         true,
         0.5f * (63.5685501f / 63.6f) / ((82.5f / (53.0f * 63.6f)) * 4044.9605f + 1.0f)},
        {"45 degrees off the normal",
         {140, 40, 100},
         80,
         true,
         true,
         0.5f * std::sqrt(0.5f) / ((82.5f / 7680.0f) * 3200.0f + 1.0f)},
        {"below the floor", {100, -40, 100}, 80, true, true, 0.0f},
        {"level not vertex-lit", {100, 40, 100}, 80, false, true, 0.0f},
        {"at the vertex", {100, 0, 100}, 80, true, true, 0.0f},
        {"at the vertex, range 0", {100, 0, 100}, 0, true, true, 0.0f},
        {"range 0", {100, 40, 100}, 0, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lights stay in the map they were added to, so a new map keeps one case's light out of
        // the next sum.
        NewMap();
        info.vertexLighting = c.vertexLighting;
        Part() = FloorVertex();
        AddLight(c.light, c.range).offset = {0.0f, 500.0f, 0.0f};  // the offset plays no part
        ColourChunkVertices(*map, c.perPixel);
        ASSERT_EQ(Part().colours.size(), 1u);
        const sf::Vector3f colour = Part().colours[0];
        EXPECT_NEAR(colour.x, c.expected, 1e-5f);
        EXPECT_EQ(colour.x, colour.y);
        EXPECT_EQ(colour.x, colour.z);
        EXPECT_FALSE(std::isnan(colour.x));
    }
}

TEST_F(VertexColourTest, LightsAddUpPerChannelAndOldColoursAreReplaced)
{
    info.vertexLighting = true;
    Part() = FloorVertex();
    Part().colours = {{9, 9, 9}, {9, 9, 9}};  // stale: one per vertex afterwards, from black
    AddLight({100, 40, 100}, 80, {1, 0, 0});
    AddLight({100, 40, 100}, 80, {0, 0.5f, 0});
    ColourChunkVertices(*map, true);
    ASSERT_EQ(Part().colours.size(), 1u);
    // Both lights have the falloff of the 40-above case: red gets 1 x 0.05498 from the first,
    // green 0.5 x 0.05498 = 0.02749 from the second, and blue nothing.
    EXPECT_NEAR(Part().colours[0].x, 0.05498f, 1e-5f);
    EXPECT_NEAR(Part().colours[0].y, 0.02749f, 1e-5f);
    EXPECT_EQ(Part().colours[0].z, 0.0f);
}

TEST_F(VertexColourTest, NearAndFarLightsReachTheVerticesInTheirRangeAcrossTheLevel)
{
    info.vertexLighting = true;
    Mesh& near = Part() = FloorVertex();  // world (100, 0, 100)
    Mesh& far = map->chunks[15][15].parts[nullptr] = FloorVertex();
    // In world space this is (4000, 576, 4000), which puts the light at height 616 exactly 40
    // above it. The second light reaches 1.2 x 2000 = 2400, enough for the near vertex 2000 away
    // but not for the far one.
    far.positions[0] = {4000.0f, -576.0f, -4000.0f};
    AddLight({4000, 616, 4000}, 80);     // 40 above the far vertex
    AddLight({100, 2000, 100}, 2000);    // 2000 above the near one, 5696 from the far one
    ColourChunkVertices(*map, true);
    EXPECT_NEAR(near.colours[0].x, 0.5f / ((82.5f / (2000.0f * 2400.0f)) * 2000.0f * 2000.0f + 1.0f), 1e-6f);
    EXPECT_NEAR(far.colours[0].x, 0.5f * 0.05498f, 1e-5f);
}

TEST_F(VertexColourTest, TheLevelBuildUploadsTheBakedColours)
{
    MakeTileLinesDrawable();
    info.vertexLighting = true;
    Cell(0, 1, 1, kFloor);
    AddLight({96, 40, 96}, 80, {1, 1, 1});
    map->Build();
    // Build files the plate under its tile's texture, not under the null key that Part() uses;
    // at() throws if the part was not built.
    const Mesh& floor = map->chunks[0][0].parts.at(store->tileTextures[1].get());
    ASSERT_TRUE(floor.vertexBuffer);
    std::vector<PackedMeshVertex> records(floor.vertexBuffer.VertexCount());
    ASSERT_FALSE(records.empty());
    // Reads the records back from the buffer object, so the check covers what was uploaded and not
    // just the colours held in the mesh.
    glBindBuffer(GL_ARRAY_BUFFER, floor.vertexBuffer.Name());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(records.size() * sizeof(PackedMeshVertex)),
                       records.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Every corner of the floor plate lies 32 * sqrt(2) across and 40 below the light, facing it.
    const float dist2 = 2 * 32.0f * 32.0f + 40.0f * 40.0f;
    // The first factor is the cosine, height over distance: 40 / 60.4 = 0.662. With dist2 = 3648
    // the falloff is 1 / 40.19 = 0.0249, so a white light leaves about 0.0165. The distance of
    // 60.4 is within the reach of 96.
    const float expected = (40.0f / std::sqrt(dist2)) / ((82.5f / 7680.0f) * dist2 + 1.0f);
    int floorCorners = 0;
    for (const PackedMeshVertex& r : records) {
        // Vertices off the floor plane are skipped. A height stored as -0 still counts, since it
        // compares equal to 0.
        if (r.position[1] != 0.0f)
            continue;
        ++floorCorners;
        EXPECT_EQ(std::abs(r.position[0] - 96.0f), 32.0f);
        EXPECT_NEAR(r.colour[0], expected, 1e-5f);
    }
    // Two triangles of three corners each; the count also keeps the loop from passing without
    // having checked a corner.
    EXPECT_EQ(floorCorners, 6);
}

}  // namespace
