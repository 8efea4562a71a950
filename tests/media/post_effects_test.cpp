/*
 * Renders small scenes through PostEffects in a real OpenGL window and checks target sizes, shader
 * uniforms and the pixels that reach the window. The fixture puts its own Settings in gSettings,
 * so a test steers the effects by changing fields of settings. A test opens the window first, then
 * calls Setup, draws into sceneTarget through FillScene and reads the outcome with PresentAndRead.
 * Expected pixels are computed from the input colours, so there is no stored reference image.
 */
#include "core/settings/settings.h"
#include "media/post/post_effects.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "support/scoped_data_folder.h"

#include <GL/glew.h>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {
// Settings with the defaults, the demo's shaders on disk, a window of the given size.
class PostEffectsTest : public ::testing::Test {
protected:
    // The previous gSettings pointer is kept and put back in TearDown, because this Settings
    // object dies with the fixture and the global would dangle.
    void SetUp() override
    {
        previousSettings = gSettings;
        settings = std::make_unique<Settings>("no-such-config.ini");
        gSettings = settings.get();
    }
    void TearDown() override { gSettings = previousSettings; }

    // Must run before a test creates its PostEffects, which needs a GL context. That object is
    // local to the test body, so it is gone before the fixture destroys gl.
    void OpenWindow(unsigned width, unsigned height) { gl = std::make_unique<GlTestWindow>(width, height); }
    sf::RenderWindow& Window() { return gl->window(); }
    sf::ContextSettings ContextSettings() { return sf::ContextSettings(24, 0, 0, 2, 1); }

    // Presents as the Renderer does (client arrays off, window states saved) and reads the window back.
    sf::Image PresentAndRead(PostEffects& post, float scale, bool bloomOn)
    {
        Window().pushGLStates();
        post.Present(Window(), scale, bloomOn);
        sf::Texture shot;
        // The texture needs the window's exact size, since update() copies the whole window into
        // it. The copy comes before any display() call, because a swap leaves the back buffer
        // undefined.
        shot.create(Window().getSize().x, Window().getSize().y);
        shot.update(Window());
        Window().popGLStates();
        return shot.copyToImage();
    }

    ScopedWorkDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<GlTestWindow> gl;

private:
    Settings* previousSettings = nullptr;
    ScopedDataFolder demoFolder{std::string(STOREY_DEMO_DATA_DIR) + "/"};
};

// Reads the value back from the GL program itself. If the name is unknown or was optimised out,
// the location is -1, the query fails and value stays -1, which matches none of the expected
// numbers.
float Uniform(const Shader& shader, const char* name)
{
    float value = -1.0f;
    glGetUniformfv(shader.getNativeHandle(), glGetUniformLocation(shader.getNativeHandle(), name), &value);
    return value;
}

// Clears to black first, so a test can fill the same target repeatedly without traces of the frame
// before.
void FillScene(PostEffects& post, const std::function<void(sf::RenderTarget&)>& draw)
{
    post.ActivateScene();
    post.sceneTarget.clear(sf::Color::Black);
    draw(post.sceneTarget);
}

int Channel(sf::Color c, int i)
{
    return i == 0 ? c.r : i == 1 ? c.g : c.b;
}
}  // namespace

TEST_F(PostEffectsTest, TargetsFollowTheRenderScaleAndShadersGetTheirUniforms)
{
    OpenWindow(1280, 720);
    settings->bloomintensity = 0.5f;
    PostEffects post;
    Window().pushGLStates();
    // The last argument is true here, where the window's states are pushed around Setup, and false
    // in the tests that call it without a push. The viewport is read after the pop, so the scaled
    // size must have reached the saved states too.
    post.Setup(Window(), ContextSettings(), 1280, 720, 1.5f, true);
    Window().popGLStates();

    EXPECT_TRUE(post.active);
    // 1280 x 1.5 = 1920 and 720 x 1.5 = 1080; the half target takes half of each, 960 x 540.
    EXPECT_EQ(post.sceneTarget.getSize(), sf::Vector2u(1920, 1080));
    EXPECT_EQ(post.brightTarget.getSize(), sf::Vector2u(1920, 1080));
    EXPECT_EQ(post.halfTarget.getSize(), sf::Vector2u(960, 540));
    EXPECT_FALSE(post.sceneTarget.isSmooth());
    EXPECT_TRUE(post.halfTarget.isSmooth());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1920) << "the saved window states carry the scaled viewport";
    EXPECT_EQ(viewport[3], 1080);

    ASSERT_NE(post.brightPass.getNativeHandle(), 0u) << "demo shader did not compile";
    // The uniform is four times the setting: 0.5 gives 2 here, and 0.25 gives the 1 used in the
    // next test.
    EXPECT_FLOAT_EQ(Uniform(post.brightPass, "intensity"), 2.0f);
    // The blur works with a fifth of the scene size, 216 x 384 here, so one of its steps spans
    // five scene pixels.
    EXPECT_FLOAT_EQ(Uniform(post.blurV, "screenSizeY"), 1080 * 0.2f);
    EXPECT_FLOAT_EQ(Uniform(post.blurH, "screenSizeX"), 1920 * 0.2f);
    EXPECT_FLOAT_EQ(Uniform(post.fxaa, "screenSizeX"), 1920.0f);
    EXPECT_FLOAT_EQ(Uniform(post.fxaa, "screenSizeY"), 1080.0f);
}

TEST_F(PostEffectsTest, FrameThroughFxaaAndBloomMatchesTheExpectedImage)
{
    const unsigned width = 160;
    const unsigned height = 90;
    OpenWindow(width, height);
    settings->posteffects = true;
    settings->fxaa = true;
    settings->bloomintensity = 0.25f;  // bright-pass intensity 1
    PostEffects post;
    post.Setup(Window(), ContextSettings(), width, height, 1.0f, false);

    // Dark left half (no bloom), bright right half: its excess over 0.7 is added back blurred.
    const sf::Color dark(51, 51, 51);
    // As fractions the channels are 0.6, 0.8 and about 0.749, so red stays below the 0.7 threshold
    // while green and blue pass it. The dark grey is 0.2 in each channel.
    const sf::Color bright(153, 204, 191);
    FillScene(post, [&](sf::RenderTarget& target) {
        sf::RectangleShape left({width / 2.0f, float(height)});
        left.setFillColor(dark);
        target.draw(left);
        sf::RectangleShape right({width / 2.0f, float(height)});
        right.setPosition(width / 2.0f, 0);
        right.setFillColor(bright);
        target.draw(right);
    });
    const sf::Image shown = PresentAndRead(post, 1.0f, true);

    // The expected frame: FXAA keeps flat areas, a blur of a flat area is that area, so away
    // from the edge each half is its colour plus its bright-pass value.
    const auto expected = [&](unsigned x, int channel) {
        const float c = Channel(x < width / 2 ? dark : bright, channel) / 255.0f;
        // For the bright green channel, 0.8 - 0.7 = 0.1 is added back, giving 0.9 or about 229.5
        // of 255; red gets nothing and stays at 153.
        const float bloom = std::max(c - 0.7f, 0.0f) * 1.0f;
        return std::min(c + bloom, 1.0f) * 255.0f;
    };
    const unsigned reach = 24;  // four blur taps of five pixels, and FXAA's neighbours
    int compared = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            // Skips columns 57 to 103, where the blur mixes both halves and the flat-area formula
            // does not hold.
            if (x + reach > width / 2 && x < width / 2 + reach)
                continue;
            ++compared;
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(Channel(shown.getPixel(x, y), ch), expected(x, ch), 3.0)
                    << "pixel " << x << "," << y << " channel " << ch;
        }
    // Guards against a skip range that swallows the image: 113 columns x 90 rows leave 10170
    // pixels.
    EXPECT_GT(compared, 8000);
    // Next to the edge the dark side catches the bright side's glow.
    EXPECT_GT(shown.getPixel(width / 2 - 2, height / 2).g, dark.g + 5);
    EXPECT_EQ(LastBoundShader, nullptr);
}

TEST_F(PostEffectsTest, FxaaSoftensAHardDiagonalEdge)
{
    const unsigned size = 64;
    OpenWindow(size, size);
    settings->posteffects = true;
    PostEffects post;
    post.Setup(Window(), ContextSettings(), size, size, 1.0f, false);
    const auto drawTriangle = [&](sf::RenderTarget& target) {
        sf::ConvexShape triangle(3);
        triangle.setPoint(0, {0, 0});
        triangle.setPoint(1, {float(size), 0});
        // The slanted side runs from (64, 0) to (0, 51.2), so it crosses the pixel grid in uneven
        // stair steps.
        triangle.setPoint(2, {0, float(size) * 0.8f});
        triangle.setFillColor(sf::Color::White);
        target.draw(triangle);
    };
    // Renders the triangle with FXAA on or off and counts pixels that are neither nearly black nor
    // nearly white. The setting changes after Setup on the same PostEffects, so it has to take
    // effect per frame.
    const auto greys = [&](bool fxaaOn) {
        settings->fxaa = fxaaOn;
        FillScene(post, drawTriangle);
        const sf::Image shown = PresentAndRead(post, 1.0f, false);
        int between = 0;
        for (unsigned y = 0; y < size; ++y)
            for (unsigned x = 0; x < size; ++x)
                between += shown.getPixel(x, y).r > 10 && shown.getPixel(x, y).r < 245;
        return between;
    };
    EXPECT_EQ(greys(false), 0) << "without FXAA the edge stays hard";
    EXPECT_GT(greys(true), 20);
}

TEST_F(PostEffectsTest, HalfScaleWithoutPostEffectsStretchesTheSceneUnprocessed)
{
    const unsigned width = 80;
    const unsigned height = 40;
    OpenWindow(width, height);
    settings->posteffects = false;
    settings->fxaa = true;  // counts only with "posteffects"
    PostEffects post;
    post.Setup(Window(), ContextSettings(), width, height, 0.5f, false);
    ASSERT_EQ(post.sceneTarget.getSize(), sf::Vector2u(40, 20));

    // One white scene pixel in each 2 x 2 square of a checkerboard.
    FillScene(post, [&](sf::RenderTarget& target) {
        sf::RectangleShape dot({1, 1});
        dot.setFillColor(sf::Color::White);
        for (unsigned y = 0; y < 20; ++y)
            for (unsigned x = (y % 2); x < 40; x += 2) {
                dot.setPosition(float(x), float(y));
                target.draw(dot);
            }
    });
    // Bloom is asked for as well, yet must change nothing while "posteffects" is off.
    const sf::Image shown = PresentAndRead(post, 0.5f, true);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            // Each scene pixel covers 2 x 2 window pixels: (3, 2) shows scene pixel (1, 1), which
            // is white, and (2, 0) shows (1, 0), which is black. The comparison is exact, so any
            // smoothing while stretching fails it.
            const bool white = ((x / 2) + (y / 2)) % 2 == 0;
            ASSERT_EQ(shown.getPixel(x, y), white ? sf::Color::White : sf::Color::Black) << x << "," << y;
        }
}
