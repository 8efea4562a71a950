// MD3 models drawn into a small window (under Xvfb) and read back.
#include <SFML/Graphics/Image.hpp>

#include <memory>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "media/gl_test_context.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "media/texture/texture.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/model_file_writer.h"

namespace {

// A rectangle from x0 to x1 across the window's height, in the file's axes: the model space
// turns (x, y, z) into (x, z, -y), so the file's z is the window's y.
MD3SurfaceSpec Rectangle(const std::string& name, const std::vector<std::pair<float, float>>& framesX0X1)
{
    // Each entry of `framesX0X1` is one animation frame. All frames share the triangles and
    // texture coordinates, and the four corners of each frame follow those of the one before.
    MD3SurfaceSpec spec;
    spec.name = name;
    spec.frameCount = static_cast<std::int32_t>(framesX0X1.size());
    spec.vertexCount = 4;
    spec.triangles = {{0, 1, 2}, {0, 2, 3}};
    spec.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    spec.vertices.clear();
    for (const auto& [x0, x1] : framesX0X1) {
        // MD3 stores positions as 16-bit whole numbers in steps of 1/64, so -1 is written as -64.
        const auto raw = [](float v) { return static_cast<std::int16_t>(v * 64); };
        for (const auto& [x, y] : {std::pair{x0, -1.0f}, {x1, -1.0f}, {x1, 1.0f}, {x0, 1.0f}})
            spec.vertices.push_back({raw(x), 0, raw(y)});
    }
    return spec;
}

std::unique_ptr<Texture> SolidTexture(const sf::Color& colour)
{
    sf::Image image;
    image.create(2, 2, colour);
    auto texture = std::make_unique<Texture>();
    texture->loadFromImage(image);
    return texture;
}

class MD3Draw : public GLTest {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the GL context exists for as long as
        // the resources are in use.
        GLTest::SetUp();
        // The global pointers are remembered and put back, as they would otherwise point into a
        // destroyed fixture when the next test runs.
        previousSettings = gSettings;
        gSettings = &settings;
        previousResources = gGameResources;
        resources = std::make_unique<GameResources>();
        gGameResources = resources.get();
    }
    void TearDown() override
    {
        gGameResources = previousResources;
        gSettings = previousSettings;
        GLTest::TearDown();
    }

    std::unique_ptr<MD3> Load(const std::vector<MD3SurfaceSpec>& surfaces, std::int32_t frames)
    {
        data = std::make_unique<GameData>(DataSource::Disk);
        const std::vector<std::uint8_t> bytes = WriteMD3(surfaces, frames).bytes;
        data->Add("Models/M.md3", std::string(bytes.begin(), bytes.end())).Install();
        auto model = std::make_unique<MD3>();
        EXPECT_TRUE(model->Load(DataFolder + "Models/M.md3"));
        // With a scale of 1 the file's units are the window's: x from -1 to 0 is the left half and
        // 0 to 1 the right.
        model->scale = {1, 1, 1};
        // Meshes hold plain pointers, so the red texture belongs to the fixture and stays alive
        // while the test's models are drawn.
        for (ModelMesh& mesh : model->meshes)
            mesh.texture = red.get();
        return model;
    }

    // The colour of the left and right quarters' middle pixels after a fresh draw.
    std::pair<sf::Color, sf::Color> LeftAndRight(const std::function<void()>& draw)
    {
        // Each reading starts from an empty window, so black means that this draw put nothing
        // there.
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        const sf::Image image = ReadBack();
        return {image.getPixel(kSize / 4, kSize / 2), image.getPixel(3 * kSize / 4, kSize / 2)};
    }

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameResources> resources;
    std::unique_ptr<Texture> red = SolidTexture(sf::Color::Red);
    Settings* previousSettings = nullptr;
    GameResources* previousResources = nullptr;
};

using Sides = std::pair<sf::Color, sf::Color>;
const sf::Color kRed = sf::Color::Red;
const sf::Color kGreen = sf::Color::Green;
const sf::Color kBlack = sf::Color::Black;

TEST_F(MD3Draw, AOneFrameModelDrawsFromABufferThatItsCopySharesAndOutlives)
{
    std::unique_ptr<MD3> model = Load({Rectangle("body", {{-1, 1}})}, 1);
    EXPECT_EQ(LeftAndRight([&] { model->Draw(nullptr); }), Sides(kRed, kRed));
    const std::uint32_t buffer = model->vertexBuffer.Name();
    ASSERT_NE(buffer, 0u);

    auto copy = std::make_unique<MD3>(*model);
    EXPECT_EQ(copy->vertexBuffer.Name(), buffer);
    // With the original gone, the buffer must still exist and draw. It is deleted only with the
    // copy, its last owner.
    model.reset();
    EXPECT_TRUE(glIsBuffer(buffer));
    EXPECT_EQ(LeftAndRight([&] { copy->Draw(nullptr); }), Sides(kRed, kRed));
    copy.reset();
    EXPECT_FALSE(glIsBuffer(buffer));
}

TEST_F(MD3Draw, ApplyScaleRemakesTheBufferAtOnce)
{
    std::unique_ptr<MD3> model = Load({Rectangle("body", {{0, 1}})}, 1);
    EXPECT_EQ(LeftAndRight([&] { model->Draw(nullptr); }), Sides(kBlack, kRed));
    // Scaling by -1 moves x from 0..1 to -1..0. An outdated buffer would still draw on the right.
    model->ApplyScale(-1);
    EXPECT_EQ(LeftAndRight([&] { model->Draw(nullptr); }), Sides(kRed, kBlack));
}

TEST_F(MD3Draw, AnAnimatedModelDrawsTheFrameItIsGivenFromItsLists)
{
    std::unique_ptr<MD3> model = Load({Rectangle("body", {{-1, 0}, {0, 1}})}, 2);
    // The third argument blends from the first frame to the second: 0 shows frame 0 on the left, 1
    // shows frame 1 on the right.
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 1, 0); }), Sides(kRed, kBlack));
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 1, 1); }), Sides(kBlack, kRed));
    // More than one frame means no vertex buffer; the vertices are taken from the mesh's lists at
    // each draw.
    EXPECT_FALSE(model->vertexBuffer);
    settings.modelsinterpolation = false;
    // With interpolation off the blend value is ignored and the first frame given is drawn as it
    // is.
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 1, 1); }), Sides(kRed, kBlack));
    // Blended halfway, the rectangle would lie from -0.5 to 0.5; here it is frame 1 itself, from 0
    // to 1.
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(1, 0, 0.5f); }), Sides(kBlack, kRed));
}

TEST_F(MD3Draw, WhileTheFlashLastsOnlyTheMuzzleShowsWithAFlashFrame)
{
    std::unique_ptr<Texture> flash = SolidTexture(kGreen);
    resources->muzzleFlashFrames[1] = std::move(flash);
    std::unique_ptr<MD3> model =
        Load({Rectangle("!body", {{-1, 0}}), Rectangle("muzzle", {{0, 1}}), Rectangle("muzzleTip", {{0, 1}})}, 1);
    // The "!" in front and the longer name "muzzleTip" both start hidden, yet the DrawFrame below
    // shows these two surfaces.
    EXPECT_FALSE(model->meshes[0].visible || model->meshes[2].visible);
    // Without the flash every surface shows except the one named exactly "muzzle".
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 0, 0); }), Sides(kRed, kRed));
    // DrawFrame has switched this mesh on, so it is hidden again by hand. Draw leaves the flags as
    // they are, and the right half, shared with the hidden "muzzle", stays black.
    model->meshes[2].visible = false;
    EXPECT_EQ(LeftAndRight([&] { model->Draw(nullptr); }), Sides(kRed, kBlack));
    model->muzzleOn = true;
    model->muzzleIndex = 1;
    // Green on the right is flash frame 1 in place of the mesh's red texture, and the body on the
    // left is gone.
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 0, 0); }), Sides(kBlack, kGreen));
    EXPECT_FALSE(model->meshes[2].visible);
    EXPECT_EQ(model->meshes[1].texture, resources->muzzleFlashFrames[1].get());
    // When the flash is drawn as a sprite, the model leaves out its muzzle surface, and as the
    // other surfaces are hidden too nothing is drawn.
    model->muzzleAsSprite = true;
    EXPECT_EQ(LeftAndRight([&] { model->DrawFrame(0, 0, 0); }), Sides(kBlack, kBlack));
    // A flash frame outside the three leaves the muzzle without a texture rather than reading past.
    model->muzzleAsSprite = false;
    model->muzzleIndex = 7;
    model->DrawFrame(0, 0, 0);
    EXPECT_EQ(model->meshes[1].texture, nullptr);
}

// The flash glows by itself: a muzzle surface is drawn without the model's normal and emissive maps.
TEST_F(MD3Draw, PerPixelLightingSendsEachMeshsMapsButNoneForTheMuzzle)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    environment().lightingShader = &shader;
    environment().perPixelLighting = true;
    std::unique_ptr<Texture> normalMap = SolidTexture(kGreen);
    std::unique_ptr<MD3> model = Load({Rectangle("body", {{-1, 0}}), Rectangle("muzzle", {{0, 1}})}, 2);
    for (ModelMesh& mesh : model->meshes)
        mesh.normalMap = mesh.emissiveMap = normalMap.get();
    // Without the flash the body is the only mesh drawn, so the values read back are the ones sent
    // for it.
    model->DrawFrame(0, 0, 0);
    EXPECT_EQ(UniformValue(shader, "usesNormalMap"), 1.0f);
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 1.0f);
    model->muzzleOn = true;
    // Now only the muzzle is drawn. Its mesh has both maps set, so the zeros come from its being
    // the muzzle and not from missing maps.
    model->DrawFrame(0, 0, 0);
    EXPECT_EQ(UniformValue(shader, "usesNormalMap"), 0.0f);
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 0.0f);
    // An unlit model sends no map at all.
    model->muzzleOn = false;
    model->unlit = true;
    // The counter is compared before and after, which shows that not one uniform is sent; the
    // shader's values alone could be left from the draw before.
    const auto sent = gLightingCounters.uniformsSent;
    model->DrawFrame(0, 0, 0);
    EXPECT_EQ(gLightingCounters.uniformsSent, sent);
    // The shader is a local variable, so it is unbound before it is destroyed.
    Shader::bind(nullptr);
}

TEST_F(MD3Draw, AMeshWhoseListsCannotHoldItsIndicesIsNotDrawn)
{
    std::unique_ptr<MD3> animated =
        Load({Rectangle("body", {{-1, 0}, {-1, 0}}), Rectangle("arm", {{0, 1}, {0, 1}})}, 2);
    // The indices go up to 3, but only coordinates 0 and 1 are left. The arm on the right is
    // skipped as a whole, while the body is still drawn.
    animated->meshes[1].texCoords.resize(2);
    EXPECT_EQ(LeftAndRight([&] { animated->Draw(nullptr); }), Sides(kRed, kBlack));

    std::unique_ptr<MD3> still = Load({Rectangle("arm", {{-1, 0}}), Rectangle("body", {{0, 1}})}, 1);
    // The list is cut before the first draw, so the buffer which that draw makes is built from the
    // short list.
    still->meshes[0].normals.resize(1);
    EXPECT_EQ(LeftAndRight([&] { still->Draw(nullptr); }), Sides(kBlack, kRed));
    // The skipped mesh keeps an empty range, so range numbers still match mesh numbers: mesh 1 has
    // its 6 indices, two triangles of three corners, in range 1.
    EXPECT_EQ(still->vertexBuffer.Range(0).count, 0u);
    EXPECT_EQ(still->vertexBuffer.Range(1).count, 6u);
}

TEST_F(MD3Draw, TheDrawPutsBackTheStateItChanges)
{
    std::unique_ptr<MD3> model = Load({Rectangle("body", {{-1, 1}})}, 1);
    ModelInfo doubleSided;
    doubleSided.doubleSided = true;
    model->definition = &doubleSided;
    model->lit = false;
    model->outline = true;
    environment().wireframe = true;
    // Culling is on before the draw, so a double-sided draw that switched it off and left it off
    // would be noticed.
    glEnable(GL_CULL_FACE);
    model->Draw(nullptr);
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    GLint frontFace = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(frontFace, GL_CW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint matrixDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrixDepth);
    // 1 is the depth of an untouched matrix stack, so each matrix pushed by the draw has been
    // popped again.
    EXPECT_EQ(matrixDepth, 1);
    // Back to the GL defaults: lighting and culling off, counter-clockwise faces in front.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

}  // namespace
