/*
 * Opens one window for each test suite and brings GL, the lighting caches and the counters back to
 * a known state before each test. SetUp installs a source that hands the lighting code a copy of
 * environment(), so a fixture calls GLTest::SetUp first and fills in the environment afterwards.
 * The free functions give tests a shader that uses the lighting uniforms, a way to read a uniform
 * back and a measure for comparing images.
 */
#pragma once
// A small window with a GL context for the draw and light tests (they run under Xvfb), plus a
// lighting environment the test controls in place of the renderer, asset store and level.
#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include "media/shader/shader.h"
#include <gtest/gtest.h>

#include <memory>

#include "support/gl_window.h"
#include "media/lights/lights.h"

class GLTest : public ::testing::Test {
public:
    static constexpr unsigned kSize = 32;

    static void SetUpTestSuite() { window() = std::make_unique<GlTestWindow>(kSize, kSize); }
    static void TearDownTestSuite() { window().reset(); }

protected:
    void SetUp() override
    {
        // Comes first, because the GL calls below act on whichever context is current.
        window()->window().setActive(true);
        environment() = LightingEnvironment();
        environment().windowSize = {kSize, kSize};
        SetLightingEnvironmentSource([] { return environment(); });
        // What the engine remembers about uniforms, the bound texture and enabled lights is
        // dropped along with the GL state it describes; a stale record could make it skip a call
        // that is needed.
        ClearLightingUniformCache();
        ForgetLastBoundTexture();
        for (int light = 0; light < 8; ++light)
            glDisable(GL_LIGHT0 + light);
        ClearGLLightEnabled();
        gLightingCounters = LightingCounters();
        Shader::bind(nullptr);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        SetLightingEnvironmentSource(nullptr);
        // An error the test body left unread fails the test that caused it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static LightingEnvironment& environment()
    {
        static LightingEnvironment value;
        return value;
    }

    static sf::Image ReadBack()
    {
        std::vector<sf::Uint8> pixels(kSize * kSize * 4);
        // Rows of 32 * 4 = 128 bytes fit GL's default pack alignment of 4, so no padding falls
        // between them.
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        sf::Image image;
        image.create(kSize, kSize, pixels.data());  // row 0 is the bottom of the window
        return image;
    }

private:
    static std::unique_ptr<GlTestWindow>& window()
    {
        static std::unique_ptr<GlTestWindow> value;
        return value;
    }
};

// Largest difference of one channel between two images of one size.
inline int MaxChannelDifference(const sf::Image& a, const sf::Image& b)
{
    int worst = 0;
    const sf::Uint8* pa = a.getPixelsPtr();
    const sf::Uint8* pb = b.getPixelsPtr();
    // Alpha counts too. The loop runs over a's size, so b must not be smaller.
    for (std::size_t i = 0; i < std::size_t(a.getSize().x) * a.getSize().y * 4; ++i)
        worst = std::max(worst, std::abs(int(pa[i]) - int(pb[i])));
    return worst;
}

// A lighting shader that reads every uniform the lighting code sends, so none is optimised away.
inline bool LoadTestLightingShader(Shader& shader)
{
    const char* vertex =
        "#version 120\n"
        "void main() { gl_Position = ftransform(); gl_TexCoord[0] = gl_MultiTexCoord0; }\n";
    const char* fragment =
        "#version 120\n"
        "uniform float enabledLights; uniform vec2 resolution;\n"
        "uniform float usesNormalMap; uniform sampler2D normalMap; uniform float normalFlip;\n"
        "uniform float usesEmissiveMap; uniform sampler2D emissiveMap;\n"
        "void main() {\n"
        "  vec2 uv = gl_TexCoord[0].xy;\n"
        "  gl_FragColor = vec4(enabledLights / 8.0, resolution.x / 1000.0, 0.0, 1.0)\n"
        "    + usesNormalMap * normalFlip * texture2D(normalMap, uv) * 0.01\n"
        "    + usesEmissiveMap * texture2D(emissiveMap, uv) * 0.01;\n"
        "}\n";
    return shader.loadFromMemory(vertex, fragment);
}

inline float UniformValue(const Shader& shader, const char* name)
{
    // Stays -99 when GL writes nothing, so a failed read is not taken for 0. There is room for two
    // floats because resolution is a vec2, of which the x is returned.
    GLfloat value[2] = {-99.0f, -99.0f};
    const auto program = static_cast<GLuint>(shader.getNativeHandle());
    glGetUniformfv(program, glGetUniformLocation(program, name), value);
    return value[0];
}
