/*
 * Draws base models and imported OBJ models into a window, then checks the pixels, the GL state
 * left behind and the lists and buffers the draw made. SetUp gives the context known starting
 * values. CentreQuad supplies a plain Model, while LoadObj writes fixture triangles to a file and
 * loads them as an AssimpModel. Where a test compares pictures of several draws it clears in
 * between, since pixels of an earlier draw would otherwise be counted again.
 */
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "imported_fixtures.h"
#include "media/gl_test_context.h"
#include "media/models/assimp_model.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

int LitPixelCount(const sf::Image& image)
{
    int lit = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) != sf::Color::Black)
                ++lit;
    return lit;
}

GLint Integer(GLenum name)
{
    // glGetIntegerv writes as many values as the name has. GL_POLYGON_MODE gives two, front and
    // back, so a single GLint would be overrun.
    GLint values[4] = {};
    glGetIntegerv(name, values);
    return values[0];
}

// A triangle that, scaled by 1/128, covers the whole window: the file's (x, y, z) becomes
// (x, z, -y), so the file keeps y at 0. Its corners run clockwise on the screen, the front side
// for the renderer, so the culling a draw leaves on keeps it for the next draw.
// A reach of 0.5 instead of 1 keeps all three edges inside the window.
FixtureTriangle WindowTriangleFixture(const std::string& name, float reach = 1.0f)
{
    // Reach 1 gives the corners (-1, -1), (-1, 3) and (3, -1), whose slanted edge x + y = 2 only
    // touches the window at (1, 1). With reach 0.5 the edges are x = -0.5, y = -0.5 and x + y = 1,
    // which cross the window.
    return {name,
            "skin",
            {{-reach, 0, -reach}, {-reach, 0, 3 * reach}, {3 * reach, 0, -reach}},
            {0, -1, 0},
            {{0, 0}, {0, 1}, {1, 0}}};
}

class ModelDraw : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glFrontFace(GL_CW);  // the renderer's default
    }

    std::unique_ptr<AssimpModel> LoadObj(const std::vector<FixtureTriangle>& meshes)
    {
        // The directory and the data end with this function, so the model must have read what it
        // needs from them before it is returned.
        ScopedWorkDir dir;
        GameData data(DataSource::Disk);
        data.Add("Models/test.obj", ObjText(meshes)).Install();
        auto model = std::make_unique<AssimpModel>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(model->Load(DataFolder + "Models/test.obj"));
        model->scale = {1.0f / 128, 1.0f / 128, 1.0f / 128};
        return model;
    }
};

// A quad over the middle of the window once the default scale of 0.5 applies.
Model CentreQuad()
{
    Model model;
    // Scaled by 0.5 the corners lie at 0.5 from the centre, so the quad fills the middle half of
    // the window each way and leaves the border black.
    model.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    model.normals.assign(4, {0, 0, 1});
    model.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    model.indices = {0, 1, 2, 0, 2, 3};
    return model;
}

}  // namespace

TEST_F(ModelDraw, BaseDrawPlacesTheTrianglesWithTheModelsScale)
{
    Model model = CentreQuad();
    model.Draw(nullptr);
    const sf::Image image = ReadBack();
    EXPECT_NE(image.getPixel(kSize / 2, kSize / 2), sf::Color::Black);
    // Without the scale the quad would cover this corner pixel too.
    EXPECT_EQ(image.getPixel(1, 1), sf::Color::Black);
    // Depth 1 is the bottom of the matrix stack, so the draw popped what it pushed.
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), 1);
}

TEST_F(ModelDraw, BaseDrawWithAnEmptyListTouchesNothing)
{
    sf::Texture bound;
    ASSERT_TRUE(bound.create(2, 2));
    sf::Texture::bind(&bound);
    const GLint boundName = Integer(GL_TEXTURE_BINDING_2D);
    // Wireframe and outline are both asked for, so the checks below also show that an empty draw
    // leaves no polygon mode behind.
    environment().wireframe = true;
    Model model = CentreQuad();
    // One empty list is enough to stop the draw; positions and indices are still filled.
    model.texCoords.clear();
    model.outline = true;
    model.Draw(nullptr);
    EXPECT_EQ(LitPixelCount(ReadBack()), 0);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), boundName);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_FILL);
}

TEST_F(ModelDraw, WireframeDrawsLinesAndLeavesFillBehind)
{
    Model base = CentreQuad();
    base.Draw(nullptr);
    const int filled = LitPixelCount(ReadBack());
    glClear(GL_COLOR_BUFFER_BIT);
    environment().wireframe = true;
    base.Draw(nullptr);
    const int lines = LitPixelCount(ReadBack());
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, filled);
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_FILL);

    // Reach 0.5 keeps the edges inside the window, where their lines can be counted.
    auto imported = LoadObj({WindowTriangleFixture("body", 0.5f)});
    imported->outline = true;
    imported->outlineWidth = 0.0f;
    glClear(GL_COLOR_BUFFER_BIT);
    imported->Draw(nullptr);
    const int importedLines = LitPixelCount(ReadBack());
    EXPECT_GT(importedLines, 0);
    EXPECT_LT(importedLines, static_cast<int>(kSize * kSize));
    EXPECT_EQ(Integer(GL_POLYGON_MODE), GL_FILL);
    EXPECT_EQ(Integer(GL_FRONT_FACE), GL_CW);
}

TEST_F(ModelDraw, ImportedModelDrawsFromOneBufferOfThirtyTwoByteVertices)
{
    auto model = LoadObj({WindowTriangleFixture("body"), WindowTriangleFixture("spare")});
    model->Draw(nullptr);
    EXPECT_EQ(LitPixelCount(ReadBack()), static_cast<int>(kSize * kSize));
    ASSERT_TRUE(model->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, model->vertexBuffer.Name());
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    // Two meshes of three vertices share one buffer of 2 * 3 * 32 = 192 bytes.
    EXPECT_EQ(size, 2 * 3 * 32);
    // With a buffer left bound, later vertex pointer calls would take their addresses as offsets
    // into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const std::uint32_t first = model->vertexBuffer.Name();
    // The name stays the same, so the buffer is kept from one draw to the next rather than created
    // again.
    model->Draw(nullptr);
    EXPECT_EQ(model->vertexBuffer.Name(), first);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), 1);
}

TEST_F(ModelDraw, HiddenMeshesAreNotDrawnAndFirstFrameShowsAllButMuzzle)
{
    auto model =
        LoadObj({WindowTriangleFixture("muzzle"), WindowTriangleFixture("muzzleSmoke"), WindowTriangleFixture("1alt")});
    model->Draw(nullptr);
    EXPECT_EQ(LitPixelCount(ReadBack()), 0);
    // The three names start hidden. Drawing the first frame shows muzzleSmoke and 1alt but not
    // muzzle, so here the name has to match exactly, not just begin the same way.
    model->DrawFrame(0, 1, 0.5f);
    EXPECT_EQ(LitPixelCount(ReadBack()), static_cast<int>(kSize * kSize));
    EXPECT_FALSE(model->meshes[0].visible);
    EXPECT_TRUE(model->meshes[1].visible);
    EXPECT_TRUE(model->meshes[2].visible);
}

TEST_F(ModelDraw, CopyDrawsFromTheSourcesBufferWhichIsDeletedWithTheLastOfThem)
{
    auto original = LoadObj({WindowTriangleFixture("body")});
    original->Draw(nullptr);
    // Kept as a plain number because both models are gone when it is tested last.
    const std::uint32_t buffer = original->vertexBuffer.Name();
    auto copy = std::make_unique<AssimpModel>(*original);
    EXPECT_FALSE(copy->ownsShared);
    EXPECT_EQ(copy->vertexBuffer.Name(), buffer);
    // From here the copy alone has to keep the buffer alive. If the buffer belonged to the source,
    // it would be deleted now and the copy's draw would have nothing to read.
    original.reset();
    EXPECT_TRUE(glIsBuffer(buffer));
    glClear(GL_COLOR_BUFFER_BIT);
    copy->Draw(nullptr);
    EXPECT_EQ(LitPixelCount(ReadBack()), static_cast<int>(kSize * kSize));
    copy.reset();
    EXPECT_FALSE(glIsBuffer(buffer));
}

TEST_F(ModelDraw, OutlineShellStandsOutAlongTheNormalsAndLeavesTheMeshAlone)
{
    auto model = LoadObj({WindowTriangleFixture("body")});
    model->outline = true;
    model->outlineWidth = 2.0f;
    const std::vector<sf::Vector3f> before = model->meshes[0].positions;
    model->Draw(nullptr);
    const ModelMesh& mesh = model->meshes[0];
    // The shell gets a list of its own, while the MDL model moves its positions, so nothing has to
    // be rebuilt after an outline here.
    EXPECT_EQ(mesh.positions, before);
    ASSERT_EQ(mesh.outlinePositions.size(), before.size());
    for (std::size_t v = 0; v < before.size(); ++v)
        EXPECT_EQ(mesh.outlinePositions[v], before[v] + mesh.normals[v] * 2.0f);
}

TEST_F(ModelDraw, UnlitImportedModelRestoresLightingAndCulling)
{
    auto model = LoadObj({WindowTriangleFixture("body")});
    model->lit = false;
    // Switched on beforehand so there is something to restore: a draw that turned lighting off and
    // left it off would fail the check.
    glEnable(GL_LIGHTING);
    model->Draw(nullptr);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_LIGHTING);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), 1);
}

TEST_F(ModelDraw, PerPixelLightingSendsTheMeshMapsUnlessTheModelIsUnlit)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    sf::Texture emissive;
    ASSERT_TRUE(emissive.create(1, 1));
    environment().perPixelLighting = true;
    environment().levelLoaded = true;
    environment().lightingShader = &shader;
    ScopedWorkDir dir;
    Settings settings("Config.ini");
    settings.perpixellighting = true;
    // The fatal assertions come before this swap. An early return after it would leave gSettings
    // pointing at a local that no longer exists.
    Settings* previous = std::exchange(gSettings, &settings);

    auto imported = LoadObj({WindowTriangleFixture("body")});
    imported->meshes[0].emissiveMap = static_cast<Texture*>(&emissive);
    imported->unlit = true;
    imported->Draw(nullptr);
    // unlit wins over an enabled lighting shader: no uniform is sent and the lighting is not
    // applied.
    EXPECT_EQ(gLightingCounters.uniformsSent, 0u);
    EXPECT_FALSE(LightingApplied);

    imported->unlit = false;
    imported->Draw(nullptr);
    // The imported draw leaves the lighting applied when it ends, unlike the base draw below.
    EXPECT_TRUE(LightingApplied);
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 1.0f);

    // The base draw hands the lights back to fixed function when it is done.
    Model base = CentreQuad();
    base.Draw(nullptr);
    EXPECT_FALSE(LightingApplied);
    // settings is a local, so the global has to stop pointing at it before the test ends.
    gSettings = previous;
    Shader::bind(nullptr);
}
