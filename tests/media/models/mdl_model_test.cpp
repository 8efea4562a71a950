/*
 * Tests MDL models in two halves: loading from disk and from a pack, and drawing into a window
 * whose pixels are read back. WindowTriangle supplies the file for both, with one vertex's x
 * telling the frames apart. Loading leaves the base lists empty; DrawFrame fills them for the
 * requested frames and then draws, so the draw tests check lists and picture together. The draw
 * fixture puts its own store into the global gGameResources and restores the old one in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../gl_test_context.h"
#include "core/pack/data_pack.h"
#include "definitions/store/game_resources.h"
#include "media/models/mdl.h"
#include "support/asset_test_support.h"
#include "support/model_file_writer.h"

namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A triangle over the lower-left half of a window drawn without placement: packed 0 and 255
// reach -1 and 1 on the model's x and y (the file's x and z). Frame f is moved left by f/255
// on x so frames can be told apart; every vertex has normal index 6 ((0, 0.85, 0.53) in the
// file, (0, 0.53, -0.85) in the model).
MDLSpec WindowTriangle(int frameCount = 1)
{
    MDLSpec spec;
    spec.scale = {2.0f / 255, 1, 2.0f / 255};
    spec.translation = {-1, 0, -1};
    spec.frames.clear();
    for (int f = 0; f < frameCount; ++f) {
        // The result has to fit a byte, so frameCount can go up to 256 before x wraps round.
        const auto x = static_cast<std::uint8_t>(255 - f);
        spec.frames.push_back({{0, 0, 0, 6}, {x, 0, 0, 6}, {0, 0, 255, 6}});
    }
    return spec;
}

class MDLModelLoad : public AssetTestBase, public testing::TestWithParam<DataSource> {
protected:
    bool Load(const std::string& bytes, const std::string& name = "imp.mdl")
    {
        // The bytes are stored as imp.mdl whatever name is passed, so another name asks for a file
        // that was not added.
        data_.Add("Models/imp.mdl", bytes);
        Install(data_);
        return model.Load(DataFolder + "Models/" + name);
    }
    MDL model;

private:
    // googletest sets the parameter before it constructs the fixture, so an initializer can
    // already use it.
    GameData data_{GetParam()};
};

// A window with an asset store (for the normal table and the white outline texture) and a model
// with a red texture, drawn without placement.
class MDLDraw : public AssetTestBase, public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        data_.Add("System/Outline.png", PngBytes(2, 2, sf::Color::White));
        Install(data_);
        // The store is built after Install so that the outline picture is in place for it. What it
        // prints meanwhile is captured and dropped.
        testing::internal::CaptureStdout();
        store_ = std::make_unique<GameResources>();
        testing::internal::GetCapturedStdout();
        previousStore_ = gGameResources;
        gGameResources = store_.get();
    }
    void TearDown() override
    {
        // Restored before store_ is destroyed with the fixture, so the global is not left pointing
        // at a dead store.
        gGameResources = previousStore_;
        GLTest::TearDown();
    }

    void Load(int frameCount, bool withTexture = true)
    {
        WriteFileBytes(DataFolder + "Models/imp.mdl", AsText(WriteMDL(WindowTriangle(frameCount))));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(model.Load(DataFolder + "Models/imp.mdl")) << LogText();
        // Without placement the model's coordinates are window coordinates, which lets the tests
        // name pixels.
        model.transform = false;
        if (withTexture)
            SetTexture();
    }
    void SetTexture()
    {
        const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        // Handed over as a raw pointer: a model deletes its texture while ownsShared is true, the
        // default.
        model.texture = new Texture();
        model.texture->create(2, 2, red.data());
    }

    MDL model;

private:
    GameData data_{DataSource::Disk};
    std::unique_ptr<GameResources> store_;
    GameResources* previousStore_ = nullptr;
};

bool AllBlackPicture(const sf::Image& image)
{
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) != sf::Color::Black)
                return false;
    return true;
}

// FrameX(1) is 254 * 2/255 - 1 = 0.99216. Neighbouring frames lie 0.0078 apart, well above the
// tolerance of 1e-5.
float FrameX(int frame)
{
    return (255 - frame) * (2.0f / 255) - 1;
}

}  // namespace

TEST_P(MDLModelLoad, ReadsTheFileAndLeavesTheBaseListsEmpty)
{
    ASSERT_TRUE(Load(AsText(WriteMDL(WindowTriangle(4)))));
    EXPECT_EQ(model.kind, 0);
    EXPECT_EQ(model.file.frames.size(), 4u);
    // Written as 1 and held as -1: the file's y becomes the model's -z, and the scale carries the
    // sign.
    EXPECT_FLOAT_EQ(model.file.header.scale.y, -1.0f);
    EXPECT_TRUE(model.positions.empty());
    EXPECT_TRUE(model.indices.empty());
    EXPECT_EQ(LogText(), "");
}

TEST_P(MDLModelLoad, DamagedFileFailsWithALogLine)
{
    std::vector<std::uint8_t> bytes = WriteMDL(WindowTriangle(2));
    // One byte short in the last frame fails the whole load, and the complete first frame is not
    // kept either.
    bytes.pop_back();
    EXPECT_FALSE(Load(AsText(bytes)));
    EXPECT_EQ(LogText(),
              "Damaged MDL model \"" + DataFolder + "Models/imp.mdl\": frames run past the end of the file\n");
    EXPECT_TRUE(model.file.frames.empty());
}

TEST_P(MDLModelLoad, MissingFileFailsQuietly)
{
    EXPECT_FALSE(Load(AsText(WriteMDL(WindowTriangle())), "none.mdl"));
    EXPECT_EQ(LogText(), "");
}

INSTANTIATE_TEST_SUITE_P(Sources, MDLModelLoad, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_F(MDLDraw, DrawsItsFrameThroughTheBaseDraw)
{
    Load(1);
    model.DrawFrame(0, 0, 0);
    const sf::Image image = ReadBack();
    EXPECT_EQ(image.getPixel(4, 4), sf::Color::Red);
    EXPECT_EQ(image.getPixel(28, 28), sf::Color::Black);
    // The store's table gives normal 6, turned into the model space.
    ASSERT_EQ(model.normals.size(), 3u);
    EXPECT_NEAR(model.normals[0].y, 0.525731f, 1e-5f);
    EXPECT_NEAR(model.normals[0].z, -0.850651f, 1e-5f);
}

TEST_F(MDLDraw, FramesOutsideTheModelDrawNothing)
{
    Load(4);
    // Valid frames are 0 to 3, and one bad frame of the pair is enough to draw nothing. MD3 models
    // fall back to frame 0 instead.
    model.DrawFrame(3, 4, 0.5f);
    model.DrawFrame(-1, 0, 0);
    EXPECT_TRUE(model.positions.empty());
    EXPECT_TRUE(AllBlackPicture(ReadBack()));
}

TEST_F(MDLDraw, AnimatesBetweenFramesOnlyWithInterpolationOn)
{
    Load(4);
    model.DrawFrame(1, 2, 0.5f);
    ASSERT_EQ(model.positions.size(), 3u);
    // Midway between packed 254 and 253: 253.5 * 2/255 - 1 = 0.98824.
    EXPECT_NEAR(model.positions[1].x, (FrameX(1) + FrameX(2)) / 2, 1e-5f);
    settings.modelsinterpolation = false;
    // The arguments are the same as before, so the changed setting alone has to bring the vertex
    // back to frame 1.
    model.DrawFrame(1, 2, 0.5f);
    EXPECT_NEAR(model.positions[1].x, FrameX(1), 1e-5f);
    model.DrawFrame(3, 3, 0);
    EXPECT_NEAR(model.positions[1].x, FrameX(3), 1e-5f);
}

TEST_F(MDLDraw, NothingShowsUntilABuildFindsTheTexture)
{
    Load(1, false);
    // Without a texture the coordinate list stays empty, and the base draw then shows nothing. The
    // later call asks for the same frame, so this first build must not count as finished.
    model.DrawFrame(0, 0, 0);
    EXPECT_TRUE(model.texCoords.empty());
    EXPECT_TRUE(AllBlackPicture(ReadBack()));
    SetTexture();
    model.DrawFrame(0, 0, 0);
    EXPECT_EQ(model.texCoords.size(), 3u);
    EXPECT_EQ(ReadBack().getPixel(4, 4), sf::Color::Red);
}

TEST_F(MDLDraw, OutlineIsAReversedShellAlongTheNormalsUnlessWireframe)
{
    Load(1);
    model.outline = true;
    model.outlineWidth = 0.5f;
    environment().wireframe = true;
    model.DrawFrame(0, 0, 0);
    EXPECT_TRUE(model.outlineIndices.empty());
    // (17, 17) lies just past the triangle's slanted edge: black without the shell, white once the
    // shell reaches it.
    EXPECT_EQ(ReadBack().getPixel(17, 17), sf::Color::Black);

    environment().wireframe = false;
    glClear(GL_COLOR_BUFFER_BIT);
    model.DrawFrame(0, 0, 0);
    EXPECT_EQ(model.outlineIndices, (std::vector<std::uint32_t>{2, 1, 0}));
    // The shell stands half a unit out along normal (0, 0.53, -0.85), up past the triangle's edge.
    EXPECT_NEAR(model.positions[0].y, 1 + 0.5f * 0.525731f, 1e-5f);
    // The shell is made by moving the positions themselves, here from y 1 to 1.2629, and they stay
    // moved after the draw.
    EXPECT_EQ(ReadBack().getPixel(17, 17), sf::Color::White);
    // The same frame has to be built afresh rather than skipped, or the shell's offset would stay
    // in the list.
    model.BuildFrame(0, 0, 0);
    EXPECT_NEAR(model.positions[0].y, 1, 1e-5f);
}
