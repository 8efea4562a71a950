/*
 * Opens real windows through TestRenderer and checks the context, GL state, size and position that
 * the global gRenderer ends up with; two further tests cover the display probe and the camera's
 * direction vectors. Options reach the renderer through the WindowSettings argument and through
 * gSettings, which a test fills before it creates the TestRenderer. A later size change is written
 * to the pending fields and takes effect through RecreateWindow.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <cstdlib>
#include <sstream>

#include "core/settings/settings.h"
#include "media/renderer/camera.h"
#include "media/renderer/renderer.h"
#include "platform/display/x_display.h"
#include "support/files.h"
#include "support/test_display.h"
#include "support/test_renderer.h"

TEST(Renderer, OpensAContextOfAtLeast21AndSharesItsSize)
{
    ScopedWorkDir dir;
    TestRenderer renderer({}, 640, 360);
    ASSERT_TRUE(gRenderer->IsUsable());
    sf::ContextSettings context = gRenderer->window->getSettings();
    // Major and minor are folded into one number, so 2.1 becomes 21 and 3.0 becomes 30, and a
    // plain comparison orders them.
    EXPECT_GE(context.majorVersion * 10 + context.minorVersion, 21u);
    EXPECT_EQ(gRenderer->window->getSize(), sf::Vector2u(640, 360));
    EXPECT_FLOAT_EQ(gSettings->width, 640.0f);
    EXPECT_FLOAT_EQ(gSettings->pendingHeight, 360.0f);
    EXPECT_FLOAT_EQ(gSettings->uiScaleX, 0.5f);
    EXPECT_FLOAT_EQ(gSettings->uiScaleY, 0.5f);
    EXPECT_FLOAT_EQ(gRenderer->interfaceScale, 0.5f);
    EXPECT_FLOAT_EQ(gRenderer->farPlane, 1000.0f);  // twice the fog start
    EXPECT_FLOAT_EQ(gRenderer->aspect, 640.0f / 360.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLfloat reference = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_NEAR(reference, 0.01f, 1e-6f);
}

// The post-effect path at start-up and after a window change: the scene is drawn at the scaled size,
// no GL call fails on the way (the window library reports such calls on its error stream) and the
// window has no saved states left over for the frame loop to trip on.
TEST(Renderer, PostEffectsStartWithTheScaledViewportAndNoFailedGlCall)
{
    ScopedWorkDir dir;
    // Declared outside the block that holds the renderer, so it outlives it; gSettings is cleared
    // before this object goes away.
    Settings settings("Config.ini");
    gSettings = &settings;
    settings.posteffects = true;
    WindowSettings scaled;
    scaled.renderScale = 0.5f;
    std::ostringstream errors;
    // The initialiser swaps the stream's buffer and keeps the old one that rdbuf() returns. The
    // destructor puts it back even when a failed ASSERT leaves the test early; errors is declared
    // earlier and so outlives the redirection.
    struct ErrorsCaught {
        std::streambuf* previous;
        ~ErrorsCaught() { sf::err().rdbuf(previous); }
    } caught{sf::err().rdbuf(errors.rdbuf())};
    {
        // The inner block destroys the renderer before the errors are read, so failures during its
        // teardown count too.
        TestRenderer renderer(scaled, 320, 180);
        ASSERT_TRUE(gRenderer->post.active);
        for (bool recreated : {false, true}) {
            SCOPED_TRACE(recreated);
            if (recreated) {
                // Only the width changes. At scale 0.5 the viewport goes from 160 x 90 to 200 x
                // 90.
                settings.pendingWidth = 400;
                gRenderer->RecreateWindow();
                gRenderer->window->popGLStates();  // as the frame loop does after a change mid-frame
            }
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(viewport[2], recreated ? 200 : 160);
            EXPECT_EQ(viewport[3], 90);
            // Starts at -1 so that a failed query cannot pass for an empty stack. pushGLStates
            // saves onto this stack, so a depth above 0 would mean a push without its pop.
            GLint depth = -1;
            glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
            EXPECT_EQ(depth, 0);
        }
    }
    gSettings = nullptr;
    EXPECT_EQ(errors.str().find("failed"), std::string::npos) << errors.str();
}

// The window library alone would place a window by the screen's width in both directions.
TEST(Renderer, OpenedAndRecreatedWindowsAreCentredOnTheScreen)
{
    ScopedWorkDir dir;
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    auto centred = [&](int width, int height) {
        // The unsigned desktop size is cast to int first, so a window larger than the screen gives
        // a negative position instead of a wrapped one. On a 1280 x 1024 screen, 640 x 360 lands
        // at (320, 332).
        return sf::Vector2i((static_cast<int>(desktop.width) - width) / 2,
                            (static_cast<int>(desktop.height) - height) / 2);
    };
    TestRenderer renderer({}, 640, 360);
    ASSERT_TRUE(gRenderer->IsUsable());
    EXPECT_EQ(gRenderer->window->getPosition(), centred(640, 360));

    gSettings->pendingWidth = 800.0f;
    gSettings->pendingHeight = 600.0f;
    gRenderer->RecreateWindow();
    ASSERT_TRUE(gRenderer->IsUsable());
    EXPECT_EQ(gRenderer->window->getSize(), sf::Vector2u(800, 600));
    EXPECT_EQ(gRenderer->window->getPosition(), centred(800, 600));
}

TEST(Renderer, AlphaBlendModeTwoTurnsBlendingOffAndRaisesTheAlphaTest)
{
    ScopedWorkDir dir;
    gSettings = new Settings("Config.ini");
    // Has to be set before TestRenderer is built, because the GL state is checked right after
    // construction. The first test shows the default for comparison: blending on and a reference
    // of 0.01.
    gSettings->alphablendmode = 2;
    TestRenderer renderer;
    ASSERT_TRUE(gRenderer->IsUsable());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat reference = 0.0f;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_NEAR(reference, 0.4f, 1e-6f);
}

TEST(Renderer, BeginFrameClearsToTheFogColour)
{
    ScopedWorkDir dir;
    WindowSettings settings;
    // Three different channel values, so swapped channels would show up.
    settings.fogColour = sf::Color(40, 80, 120);
    TestRenderer renderer(settings);
    ASSERT_TRUE(gRenderer->IsUsable());
    gRenderer->BeginFrame();
    GLubyte pixel[4] = {};
    // Nothing is drawn after the clear, so one pixel stands for the whole frame.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 40);
    EXPECT_EQ(pixel[1], 80);
    EXPECT_EQ(pixel[2], 120);
}

// Shadows count in the stencil buffer: the window and the scene target of the post effects get one
// of 8 bits whenever "shadowstype" asks for shadow techniques.
TEST(Renderer, ShadowTypesOtherThanZeroGetAnEightBitStencilInTheWindowAndTheSceneTarget)
{
    ScopedWorkDir dir;
    Settings settings("Config.ini");
    gSettings = &settings;
    settings.posteffects = true;
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        settings.shadowstype = type;
        // A new renderer for each type, since a window's stencil bits are fixed when its context
        // is created.
        TestRenderer renderer;
        ASSERT_TRUE(gRenderer->IsUsable());
        EXPECT_EQ(gRenderer->contextSettings.stencilBits, type != 0 ? 8u : 0u);
        if (type == 0)
            continue;
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        // A driver may grant more bits than requested, so GL's own answer only has a lower bound.
        EXPECT_GE(bits, 8) << "the window";
        ASSERT_TRUE(gRenderer->post.active);
        // With post effects active, BeginFrame makes the scene target current, so the same query
        // now answers for that target. Resetting bits keeps the window's answer from passing for
        // it.
        gRenderer->BeginFrame();
        bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        EXPECT_GE(bits, 8) << "the scene target";
    }
    gSettings = nullptr;
}

TEST(Display, ProbeAnswersForTheDisplayNamedNow)
{
    const std::string saved = TestDisplay();
    ASSERT_FALSE(saved.empty()) << "Xvfb did not start";
    EXPECT_TRUE(DisplayAvailable());
    // Points the process at a display number that nothing is expected to serve. The probe must
    // look at DISPLAY on each call; an answer remembered from the first call would fail here. The
    // variable is restored afterwards because it is shared by the whole process.
    setenv("DISPLAY", ":4711", 1);
    EXPECT_FALSE(DisplayAvailable());
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_TRUE(DisplayAvailable());
}

TEST(Camera, ForwardAndRightFollowYawAndPitch)
{
    struct Case {
        float pitch, yaw;
        Vector3 forward, right;
    };
    // Angles are in degrees. Yaw 90 turns forward from +Z to +X and right from +X to -Z; pitch 45
    // lifts forward to sin 45 = cos 45 = 0.7071 and leaves right level.
    const Case cases[] = {
        {0.0f, 0.0f, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        {0.0f, 90.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {45.0f, 0.0f, {0.0f, 0.7071f, 0.7071f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        CameraVectors v = ComputeCameraVectors(c.pitch, c.yaw);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v.forward[i], c.forward[i], 1e-3f) << "pitch " << c.pitch << " yaw " << c.yaw;
            EXPECT_NEAR(v.right[i], c.right[i], 1e-3f) << "pitch " << c.pitch << " yaw " << c.yaw;
        }
    }
}
