/*
 * Drives the lighting code through the controlled environment and reads the outcome from GL, the
 * shader's uniforms and the counters. UpdateFrameLights sets GL lights 0 to 2 for the map, the
 * muzzle flash and the flashlight, ApplyDynamicLights fills lights 3 to 7, and
 * ApplyLightingUniforms sends the shader what has changed and gives the attenuations their shader
 * meaning until ResetLights. The fixture's player and light list are reached through pointers in
 * the environment, so changing them takes effect at the next call.
 */
#include "media/shader/shader.h"
#include <SFML/Graphics/Texture.hpp>

#include <cmath>

#include "gl_test_context.h"
#include "media/lights/light.h"

namespace {

float LightValue(int light, GLenum what)
{
    GLfloat value[4] = {-99, -99, -99, -99};
    glGetLightfv(GL_LIGHT0 + light, what, value);
    return value[0];
}

bool Enabled(int light)
{
    return glIsEnabled(GL_LIGHT0 + light) == GL_TRUE;
}

class Lights : public GLTest {
protected:
    void SetUp() override
    {
        // Has to run first: it replaces the whole environment, and with it any pointer set below.
        GLTest::SetUp();
        player.position = {100, 50, -200};
        player.cameraHeight = 40;
        player.viewDirection = {0, 0, 1};
        environment().levelLoaded = true;
        environment().player = &player;
        environment().dynamicLights = &dynamic;
        // Each light gets its own x and range, so a value read from GL tells which light was put
        // there: lights[2] has x 20 and range 102.
        for (int i = 0; i < 7; ++i) {
            lights[i].position = {float(i) * 10, 0, 0};
            lights[i].range = 100.0f + float(i);
        }
    }

    PlayerLightValues player;
    Light lights[7];
    std::vector<Light*> dynamic;
};

}  // namespace

TEST_F(Lights, SevenDynamicLightsBindFiveAndNoneBindsNothing)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    for (Light& light : lights)
        dynamic.push_back(&light);

    ApplyDynamicLights();
    ApplyLightingUniforms(&shader);
    // GL lights 0 to 2 are kept for other uses, which leaves five places. They take the list's
    // first five in order: GL light 4 holds lights[1], with x 10 and radius 101.
    for (int gl = 3; gl <= 7; ++gl) {
        EXPECT_TRUE(Enabled(gl)) << gl;
        EXPECT_TRUE(GLLightEnabled[gl]);
        GLfloat where[4];
        glGetLightfv(GL_LIGHT0 + gl, GL_POSITION, where);
        // GL stores a light position multiplied by the modelview matrix; SetUp left that at
        // identity, so the numbers come back unchanged.
        EXPECT_FLOAT_EQ(where[0], float(gl - 3) * 10);
        EXPECT_FLOAT_EQ(LightValue(gl, GL_QUADRATIC_ATTENUATION), 100.0f + float(gl - 3));  // the radius
    }
    // The count starts at 3 for lights 0 to 2: 3 + 5 = 8 here, and 3 + 0 once the list is empty.
    EXPECT_EQ(UniformValue(shader, "enabledLights"), 8.0f);
    EXPECT_EQ(UniformValue(shader, "resolution"), float(kSize));

    dynamic.clear();
    ApplyDynamicLights();
    ApplyLightingUniforms(&shader);
    for (int gl = 3; gl <= 7; ++gl) {
        EXPECT_FALSE(Enabled(gl)) << gl;
        EXPECT_FALSE(GLLightEnabled[gl]);
    }
    EXPECT_EQ(UniformValue(shader, "enabledLights"), 3.0f);

    dynamic = {&lights[0], &lights[1]};
    ApplyDynamicLights();
    EXPECT_TRUE(Enabled(4));
    EXPECT_FALSE(Enabled(5));
}

TEST_F(Lights, SecondApplySendsNothingButBindsAGivenShader)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    ApplyLightingUniforms(&shader);
    EXPECT_EQ(gLightingCounters.uniformsSent, 2u);  // enabledLights and resolution
    EXPECT_EQ(gLightingCounters.shaderBinds, 1u);
    EXPECT_TRUE(LightingApplied);
    EXPECT_FLOAT_EQ(LightValue(0, GL_QUADRATIC_ATTENUATION), 3.5f);

    // The values are unchanged, so nothing is sent, yet a shader passed by pointer is bound on
    // each call; a null argument, tested below, binds only when the program is not current.
    ApplyLightingUniforms(&shader);
    EXPECT_EQ(gLightingCounters.uniformsSent, 2u);
    EXPECT_EQ(gLightingCounters.shaderBinds, 2u);

    // A new window size is sent again, alone.
    environment().windowSize = {64, 48};
    ApplyLightingUniforms(&shader);
    EXPECT_EQ(gLightingCounters.uniformsSent, 3u);
    EXPECT_EQ(UniformValue(shader, "resolution"), 64.0f);
}

TEST_F(Lights, NullStandsForTheCurrentShaderAndBindsItOnce)
{
    Shader current, other;
    ASSERT_TRUE(LoadTestLightingShader(current));
    ASSERT_TRUE(LoadTestLightingShader(other));
    environment().lightingShader = &current;

    ApplyLightingUniforms(nullptr);
    ApplyLightingUniforms(nullptr);
    EXPECT_EQ(gLightingCounters.uniformsSent, 2u);
    EXPECT_EQ(gLightingCounters.shaderBinds, 1u);
    EXPECT_EQ(UniformValue(current, "enabledLights"), 3.0f);

    // The asset store switching its lighting shader behind a null argument: the new one is sent
    // its uniforms and bound.
    environment().lightingShader = &other;
    ApplyLightingUniforms(nullptr);
    EXPECT_EQ(gLightingCounters.uniformsSent, 4u);
    EXPECT_EQ(gLightingCounters.shaderBinds, 2u);
    EXPECT_EQ(UniformValue(other, "enabledLights"), 3.0f);

    // Without any shader the attenuations are still set, but nothing is sent or bound.
    environment().lightingShader = nullptr;
    // The reset sets light 0's attenuation to 0, so the 3.5 read below can only come from the
    // apply that follows. Binds are counted after it, so that one made by the reset itself is left
    // out.
    ResetLights();
    const auto binds = gLightingCounters.shaderBinds;
    ApplyLightingUniforms(nullptr);
    EXPECT_EQ(gLightingCounters.uniformsSent, 4u);
    EXPECT_EQ(gLightingCounters.shaderBinds, binds);
    EXPECT_FLOAT_EQ(LightValue(0, GL_QUADRATIC_ATTENUATION), 3.5f);
}

// Drawing between two lit objects may leave no program current: the level geometry pass ends with
// none, and SFML's own draws and state resets unbind it too. The next apply, or the next setting of
// the map textures, binds the shader again instead of failing for want of a program.
TEST_F(Lights, AnApplyBindsTheShaderAgainWhenDrawingLeftNoProgram)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    environment().lightingShader = &shader;
    sf::Texture map;
    ASSERT_TRUE(map.create(4, 4));
    const auto current = [] {
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return static_cast<unsigned>(program);
    };
    // glGetError gives one flag a call, so the loop clears what is left and later checks see only
    // their own errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    ApplyLightingUniforms(nullptr);
    ASSERT_EQ(current(), shader.getNativeHandle());
    struct Case {
        const char* what;
        void (*unbind)();
    };
    // The first goes through the engine's bind, which can note it; the second goes straight to GL
    // and leaves the engine's record naming a program that is no longer current.
    for (const Case& c : {Case{"a bind of no shader", [] { Shader::bind(nullptr); }},
                          Case{"a program switch behind the engine", [] { glUseProgram(0); }}}) {
        c.unbind();
        ApplyLightingUniforms(nullptr);
        EXPECT_EQ(current(), shader.getNativeHandle()) << c.what;
        SetNormalMapUniforms(&map, false, true);
        // Setting a uniform with no program current is GL_INVALID_OPERATION, which is what the
        // error check would show had the apply not bound the shader.
        shader.RebindTextures();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        // A mesh draw sets its maps without an apply before it.
        c.unbind();
        shader.RebindTextures();
        EXPECT_EQ(current(), shader.getNativeHandle()) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(Lights, ResetLightsRestoresFixedFunctionMeanings)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    dynamic = {&lights[0], &lights[1]};
    player.hasWeapon = true;
    player.flashTimer = 0.5f;
    player.flashlightOn = true;
    environment().farPlane = 1000;
    ApplyLightingUniforms(&shader);
    EXPECT_FLOAT_EQ(LightValue(1, GL_QUADRATIC_ATTENUATION), 750.0f);
    EXPECT_FLOAT_EQ(LightValue(2, GL_QUADRATIC_ATTENUATION), 750.0f);

    // While the shader is in use the quadratic attenuation carries a light's radius;
    // fixed-function GL would take it for a falloff factor, so the reset puts ordinary small
    // values back.
    ResetLights();
    EXPECT_FALSE(LightingApplied);
    EXPECT_FLOAT_EQ(LightValue(0, GL_QUADRATIC_ATTENUATION), 0.0f);
    EXPECT_FLOAT_EQ(LightValue(1, GL_QUADRATIC_ATTENUATION), 0.0f);
    EXPECT_FLOAT_EQ(LightValue(2, GL_QUADRATIC_ATTENUATION), 0.01f);
    EXPECT_FLOAT_EQ(LightValue(3, GL_QUADRATIC_ATTENUATION), 0.01f);
    EXPECT_FLOAT_EQ(LightValue(4, GL_QUADRATIC_ATTENUATION), 0.01f);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    const auto binds = gLightingCounters.shaderBinds;
    ResetLights();  // already reset: nothing
    EXPECT_EQ(gLightingCounters.shaderBinds, binds);
}

TEST_F(Lights, FlashlightCutOffFollowsItsRadius)
{
    player.flashlightOn = true;
    player.flashlightColour = sf::Color(10, 20, 30);
    player.flashlightRange = 2.0f;
    float brightness = 0.0f;
    // The cone opens 30 degrees for each unit of radius: 1 gives 30 and 2 gives 60.
    for (float radius : {1.0f, 2.0f}) {
        player.flashlightRadius = radius;
        UpdateFrameLights(brightness);
        EXPECT_FLOAT_EQ(LightValue(2, GL_SPOT_CUTOFF), 30.0f * radius);
    }
    player.flashlightRadius = 4.0f;  // 120 degrees is no cone GL accepts: the widest one instead
    UpdateFrameLights(brightness);
    EXPECT_FLOAT_EQ(LightValue(2, GL_SPOT_CUTOFF), 90.0f);
    player.flashlightRadius = 2.0f;
    UpdateFrameLights(brightness);
    EXPECT_TRUE(Enabled(2));
    EXPECT_FLOAT_EQ(LightValue(2, GL_DIFFUSE), 10.0f);  // raw 0-255 colour values
    EXPECT_FLOAT_EQ(LightValue(2, GL_LINEAR_ATTENUATION), 0.005f);
    GLfloat where[4];
    glGetLightfv(GL_LIGHT2, GL_POSITION, where);
    // Twelve below the camera: 50 + 40 - 12 = 78.
    EXPECT_FLOAT_EQ(where[1], 50 + 40 - 12);

    player.flashlightOn = false;
    UpdateFrameLights(brightness);
    EXPECT_FALSE(Enabled(2));
}

// Fault mended: a muzzle colour with alpha 0 and a flashlight of range 0 divided by zero.
TEST_F(Lights, ZeroReachGivesNoLightAndNoInfinity)
{
    player.hasWeapon = true;
    player.flashTimer = 0.2f;
    player.flashColour = sf::Color(255, 200, 100, 0);
    player.flashlightOn = true;
    player.flashlightRange = 0.0f;
    float brightness = 0.0f;
    // The timer is running and the flashlight is on, so only the zero reach can keep these lights
    // off.
    UpdateFrameLights(brightness);
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    for (int light : {1, 2})
        for (GLenum what : {GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION})
            EXPECT_TRUE(std::isfinite(LightValue(light, what))) << light;

    player.flashColour.a = 51;  // a fifth of the reach
    UpdateFrameLights(brightness);
    EXPECT_TRUE(Enabled(1));
    // 51 / 255 = 0.2, and 0.01 / 0.2 = 0.05.
    EXPECT_NEAR(LightValue(1, GL_QUADRATIC_ATTENUATION), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(LightValue(1, GL_SPOT_CUTOFF), 180.0f);

    player.flashTimer = 0.0f;
    UpdateFrameLights(brightness);
    EXPECT_FALSE(Enabled(1));
    EXPECT_FLOAT_EQ(LightValue(1, GL_QUADRATIC_ATTENUATION), 0.0f);
}

TEST_F(Lights, MapLightOnlyForALevelInTheList)
{
    MapLightValues map;
    map.lightColour = sf::Color(255, 51, 0);
    map.sunDiffuse[0] = 0.5f;
    // A start value no map would give, so it shows when UpdateFrameLights leaves the argument
    // alone.
    float brightness = -1.0f;
    UpdateFrameLights(brightness);  // level number outside the list
    EXPECT_FALSE(Enabled(0));
    EXPECT_FLOAT_EQ(brightness, -1.0f);

    environment().mapLight = &map;
    UpdateFrameLights(brightness);
    EXPECT_TRUE(Enabled(0));
    EXPECT_NEAR(LightValue(0, GL_AMBIENT), 3.5f, 1e-5f);
    EXPECT_FLOAT_EQ(LightValue(0, GL_DIFFUSE), 0.5f);
    // The average of the colour's channels as a share of full white: (255 + 51 + 0) / (3 * 255) =
    // 0.4.
    EXPECT_NEAR(brightness, 306.0f / 765.0f, 1e-6f);
}

TEST(LightingEnvironmentSource, EngineSourceTakesTheLevelFromItsFiller)
{
    SetLightingEnvironmentSource(nullptr);
    EXPECT_FALSE(CurrentLightingEnvironment().levelLoaded);
    // Static, so that the lambda can name it without a capture.
    static PlayerLightValues player;
    SetLevelLightingFiller([](LightingEnvironment& environment) {
        environment.levelLoaded = true;
        environment.player = &player;
    });
    const LightingEnvironment environment = CurrentLightingEnvironment();
    EXPECT_TRUE(environment.levelLoaded);
    EXPECT_EQ(environment.player, &player);
    EXPECT_FLOAT_EQ(environment.spotAngleBase, 60.0f);
    // The filler stays set between calls, so it is taken out again for later tests, and the loaded
    // level goes with it.
    SetLevelLightingFiller(nullptr);
    EXPECT_FALSE(CurrentLightingEnvironment().levelLoaded);
}
