#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "definitions/records/map_info.h"
#include "level_draw_fixture.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "media/texture/texture.h"
#include "world/split_alpha_passes.h"
#include "world/view_camera.h"

namespace {

// Chunks of 4 x 4 cells (256 units), the default "lightingquality".
class MapDrawChunksTest : public LevelDrawTest {
protected:
    void SetUp() override
    {
        LevelDrawTest::SetUp();
        map->mapInfo = &info;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        sf::Image pixel;
        pixel.create(1, 1, sf::Color::White);
        ASSERT_TRUE(white.loadFromImage(pixel));
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override
    {
        if (!queries.empty())
            glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
        LevelDrawTest::TearDown();
    }

    // A horizontal square over the chunk's whole area at height y, facing up, in world space as
    // the level build leaves the chunk meshes. lineIndex -1: a part of no tile texture.
    Mesh& AddPart(int32_t column, int32_t row, float y, int32_t lineIndex = -1, bool buffer = false)
    {
        MapChunk& chunk = map->chunks[column][row];
        Mesh& part = chunk.parts[reinterpret_cast<const sf::Texture*>(chunk.parts.size() + 1)];
        const float x0 = 256.0f * static_cast<float>(column), z0 = 256.0f * static_cast<float>(row);
        for (const auto& [x, z] : std::array<std::array<float, 2>, 4>{
                 {{x0, z0}, {x0, z0 + 256.0f}, {x0 + 256.0f, z0 + 256.0f}, {x0 + 256.0f, z0}}}) {
            part.AppendPosition(x, y, z);
            part.AppendNormal(0.0f, 1.0f, 0.0f);
            part.AppendTexCoord(0.0f, 0.0f);
        }
        part.AppendPart(0, 1, 2);
        part.AppendPart(0, 2, 3);
        part.drawIndices = {0, 1, 2, 0, 2, 3};
        part.definitionIndex = lineIndex;
        part.texture = &white;
        if (buffer)
            UploadStaticVertexBuffer(part);
        return part;
    }

    void GiveQuery(MapChunk& chunk)
    {
        GLuint name = 0;
        glGenQueries(1, &name);
        queries.push_back(name);
        chunk.occlusionQuery = name;
    }

    // Looking straight down on x 0..256 by z 0..256 of the world (z down the window), y toward
    // the viewer.
    static void LookDownOnFirstChunk()
    {
        glViewport(0, 0, kPixels, kPixels);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 256, -256, 0, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);
    }
    static ViewCamera Above()
    {
        ViewCamera camera;
        camera.position = {128.0f, 500.0f, 128.0f};
        camera.forward = {0.0f, -1.0f, 0.0f};
        return camera;
    }
    static ViewCamera LookingAlongZ(sf::Vector3f at, float farPlane = 1000.0f)
    {
        return ViewCameraAt(at, 0.0f, 180.0f, farPlane);
    }
    void Draw(const ViewCamera& camera, bool opaquePass)
    {
        map->DrawChunks(camera, camera.position.x, camera.position.z, opaquePass);
    }

    static sf::Color CentrePixel()
    {
        std::array<unsigned char, 4> pixel{};
        glReadPixels(kPixels / 2, kPixels / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    static void Clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool Drawn(const MapChunk& chunk) const { return chunk.nearestLightsVersion == map->lightVersion; }

    MapInfo info;
    Texture white;
    std::vector<GLuint> queries;
};

TEST_F(MapDrawChunksTest, EachChunkBindsItsFiveNearestLightsToLightsThreeToSeven)
{
    MapChunk& chunk = map->chunks[2][2];
    AddPart(2, 2, 0.0f);
    std::vector<Light*> nearestFirst;
    for (int i = 7; i >= 0; --i)
        nearestFirst.insert(nearestFirst.begin(), AddLight(chunk.centre + sf::Vector3f(40.0f * (i + 1), 0, 0)));
    const ViewCamera camera = LookingAlongZ({chunk.centre.x, 32.0f, chunk.centre.z - 300.0f});

    Draw(camera, true);

    EXPECT_EQ(chunk.nearestLights, std::vector<Light*>(nearestFirst.begin(), nearestFirst.begin() + 5));
    EXPECT_EQ(LightReferencePoint, chunk.centre);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(GLLightOn(3 + i)) << i;
        EXPECT_EQ(GLLightPosition(3 + i), nearestFirst[i]->position) << i;
    }
    EXPECT_EQ(map->currentLights, &map->lights.Pointers());
    EXPECT_FLOAT_EQ(chunk.cameraDistanceSquared, (chunk.centre.y - 32.0f) * (chunk.centre.y - 32.0f) + 300.0f * 300.0f);
}

TEST_F(MapDrawChunksTest, AVertexLitLevelBindsOnlyDynamicLightsToChunks)
{
    info.vertexLighting = true;
    MapChunk& chunk = map->chunks[2][2];
    AddPart(2, 2, 0.0f);
    Light* baked = AddLight(chunk.centre);
    baked->dynamic = false;
    Light* scripted = AddLight(chunk.centre + sf::Vector3f(100.0f, 0, 0));

    Draw(LookingAlongZ({chunk.centre.x, 32.0f, chunk.centre.z - 300.0f}), true);

    EXPECT_EQ(chunk.nearestLights, std::vector<Light*>{scripted});
    EXPECT_TRUE(GLLightOn(3));
    EXPECT_FALSE(GLLightOn(4));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));  // switched on for the chunks only
}

TEST_F(MapDrawChunksTest, AChunkMoreThanItsRadiusBehindTheCameraIsSkippedHoweverNear)
{
    MapChunk& behind = map->chunks[2][2];
    MapChunk& justBehind = map->chunks[3][2];
    AddPart(2, 2, 0.0f);
    AddPart(3, 2, 0.0f);
    // Level, looking along +z: 10 units past the far one's radius, 10 short of the near one's.
    const sf::Vector3f eye{behind.centre.x, 32.0f, behind.centre.z + behind.boundingRadius + 10.0f};
    justBehind.centre.z = eye.z - justBehind.boundingRadius + 10.0f;

    Draw(LookingAlongZ(eye), true);

    EXPECT_FALSE(Drawn(behind));
    EXPECT_GE(behind.frontDepth, 0.0f);
    EXPECT_TRUE(Drawn(justBehind));
}

// The defaults give 11 x 11 chunks around the camera and finer chunks many more: the draw list
// holds them all.
TEST_F(MapDrawChunksTest, TheDrawListHoldsEveryChunkInRange)
{
    settings.lightingquality = 5;
    map.reset();
    map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    Level() = map.get();
    map->mapInfo = &info;
    ASSERT_EQ(map->chunks.size(), 64u);
    for (int32_t i = 0; i < 64; ++i)
        for (int32_t j = 0; j < 64; ++j)
            AddPart(i, j, 0.0f);

    // far 100: r = floor(125 / 64) + 1 = 2, a 5 x 5 range; far 1000: r = 20, 41 x 41.
    for (const auto& [farPlane, reach] : {std::pair{100.0f, 2}, std::pair{1000.0f, 20}}) {
        ++map->lightVersion;
        Draw(ViewCameraAt({2048.0f, 32.0f, 0.0f}, 0.0f, 180.0f, farPlane), true);
        int drawn = 0;
        for (const auto& column : map->chunks)
            drawn += static_cast<int>(
                std::count_if(column.begin(), column.end(), [&](const MapChunk& chunk) { return Drawn(chunk); }));
        // Rows 0 to reach lie ahead of the camera at z 0 (row 0 within its radius).
        EXPECT_EQ(drawn, (2 * reach + 1) * (reach + 1)) << farPlane;
    }
}

TEST_F(MapDrawChunksTest, TheSecondPassDrawsOnlyPartsOfNoTileTextureButBindsLightsAlways)
{
    LookDownOnFirstChunk();
    MapChunk& chunk = map->chunks[0][0];
    AddPart(0, 0, 0.0f, 0);
    AddLight({128.0f, 64.0f, 128.0f});

    Clear();
    Draw(Above(), false);
    EXPECT_EQ(CentrePixel(), sf::Color::Black);
    EXPECT_TRUE(Drawn(chunk));
    EXPECT_TRUE(GLLightOn(3));

    Draw(Above(), true);
    EXPECT_EQ(CentrePixel(), sf::Color::White);

    Clear();
    AddPart(0, 0, 0.0f, -1);
    Draw(Above(), false);
    EXPECT_EQ(CentrePixel(), sf::Color::White);
}

// With static shadows the opaque pass is unlit and the lightmap multiplies it.
TEST_F(MapDrawChunksTest, StaticShadowsDrawUnlitThenMultiplyTheLightmap)
{
    LookDownOnFirstChunk();
    MapChunk& chunk = map->chunks[0][0];
    AddPart(0, 0, 0.0f);
    // Bright red light from GL's own lighting: what the unlit pass must not show.
    glEnable(GL_LIGHTING);
    const GLfloat red[4] = {1, 0, 0, 1}, none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, red);

    sf::Image grey;
    grey.create(1, 1, sf::Color(128, 128, 128));
    Texture lightmap;
    ASSERT_TRUE(lightmap.loadFromImage(grey));
    // The lightmap mesh stays in mesh space: y and z negated.
    Mesh& overlay = chunk.lightmapMesh;
    for (const auto& [x, z] : std::array<std::array<float, 2>, 4>{{{0, 0}, {0, 256}, {256, 256}, {256, 0}}}) {
        overlay.AppendPosition(x, 0.0f, -z);
        overlay.AppendNormal(0.0f, -1.0f, 0.0f);
        overlay.AppendTexCoord(0.5f, 0.5f);
    }
    overlay.AppendPart(0, 1, 2);
    overlay.AppendPart(0, 2, 3);
    overlay.texture = &lightmap;
    overlay.lit = false;

    Clear();
    settings.staticshadows = true;
    Draw(Above(), true);
    const sf::Color shadowed = CentrePixel();
    EXPECT_NEAR(shadowed.r, 128, 2);
    EXPECT_NEAR(shadowed.g, 128, 2);
    EXPECT_NEAR(shadowed.b, 128, 2);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // switched off for the pass only
    GLint blend[2] = {};
    glGetIntegerv(GL_BLEND_SRC, &blend[0]);
    glGetIntegerv(GL_BLEND_DST, &blend[1]);
    EXPECT_EQ(blend[0], GL_SRC_ALPHA);
    EXPECT_EQ(blend[1], GL_ONE_MINUS_SRC_ALPHA);

    // Without static shadows the same chunk is lit and gets no overlay.
    Clear();
    settings.staticshadows = false;
    Draw(Above(), true);
    const sf::Color lit = CentrePixel();
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.g, 60);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glDisable(GL_LIGHTING);
}

// Queries run against the frame's depth: a chunk under a nearer surface reports no samples and
// is skipped from the next draw on; a new level's chunks have no result yet and draw nothing.
TEST_F(MapDrawChunksTest, OcclusionQueriesSkipHiddenChunksAndTheFirstFrameDrawsNoGeometry)
{
    settings.occlusiontest = true;
    LookDownOnFirstChunk();
    MapChunk& hidden = map->chunks[0][0];
    MapChunk& shown = map->chunks[0][1];
    AddPart(0, 0, 0.0f, -1, true);
    // Both under the window: the shown chunk's part lies over the hidden one's area, nearer.
    Mesh& over = AddPart(0, 1, 200.0f);
    for (sf::Vector3f& p : over.positions)
        p.z -= 256.0f;
    UploadStaticVertexBuffer(over);
    GiveQuery(hidden);
    GiveQuery(shown);

    Clear();
    Draw(Above(), true);
    EXPECT_EQ(CentrePixel(), sf::Color::Black);
    EXPECT_FALSE(Drawn(hidden));

    // A surface at height 100 over everything, then the queries.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    const std::array<float, 12> surface = {-1000, 100, -1000, 1000, 100, -1000, 1000, 100, 1000, -1000, 100, 1000};
    glVertexPointer(3, GL_FLOAT, 0, surface.data());
    glDrawArrays(GL_QUADS, 0, 4);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    map->RunOcclusionQueries();
    glFinish();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);

    Draw(Above(), true);
    EXPECT_EQ(hidden.samplesPassed, 0u);
    EXPECT_FALSE(Drawn(hidden));
    EXPECT_GT(shown.samplesPassed, 0u);
    EXPECT_TRUE(Drawn(shown));
}

// With "alphablendmode" 1 a list is drawn twice: solid texels with depth writes, then the others
// blended over them without; the frame's alpha test comes back after.
TEST_F(MapDrawChunksTest, TheSplitAlphaPassesDrawTwiceInTheirStates)
{
    struct State {
        GLboolean depthWrites, blend, alphaTest;
        GLint alphaFunction;
        GLfloat reference;
    };
    const auto read = [] {
        State state{};
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthWrites);
        state.blend = glIsEnabled(GL_BLEND);
        state.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &state.alphaFunction);
        glGetFloatv(GL_ALPHA_TEST_REF, &state.reference);
        return state;
    };
    std::vector<State> passes;
    DrawInSplitAlphaPasses([&] { passes.push_back(read()); });
    const State after = read();

    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].depthWrites, GL_TRUE);
    EXPECT_EQ(passes[0].blend, GL_FALSE);
    EXPECT_EQ(passes[0].alphaFunction, GL_GEQUAL);
    EXPECT_NEAR(passes[0].reference, 0.9999f, 1e-6f);
    EXPECT_EQ(passes[1].depthWrites, GL_FALSE);
    EXPECT_EQ(passes[1].blend, GL_TRUE);
    EXPECT_EQ(passes[1].alphaFunction, GL_LESS);
    EXPECT_NEAR(passes[1].reference, 0.9999f, 1e-6f);
    for (const State& pass : passes)
        EXPECT_EQ(pass.alphaTest, GL_TRUE);
    EXPECT_EQ(after.depthWrites, GL_TRUE);
    EXPECT_EQ(after.alphaFunction, GL_GEQUAL);
    EXPECT_NEAR(after.reference, 0.01f, 1e-6f);
}

}  // namespace
