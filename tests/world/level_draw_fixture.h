// A level record over a small window (run under Xvfb) whose lighting reads that level: the light
// binding, chunk drawing and culling tests fill its lights, chunks and objects themselves.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/System/Vector3.hpp>
#include <memory>

#include "core/settings/settings.h"
#include "level_lighting_source.h"
#include "media/lights/lights.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "world/collision/collision_world.h"
#include "world/light_binding.h"
#include "world/map.h"

class LevelDrawTest : public ::testing::Test {
protected:
    static constexpr unsigned kPixels = 64;

    void SetUp() override
    {
        window = std::make_unique<GlTestWindow>(kPixels, kPixels);
        gSettings = &settings;
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        Level() = map.get();
        UseLevelLighting(kPixels);
        ClearLightingUniformCache();
        ForgetLastBoundTexture();
        for (int light = 0; light < 8; ++light)
            glDisable(GL_LIGHT0 + light);
        ClearGLLightEnabled();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        map.reset();
        Level() = nullptr;
        SetLightingEnvironmentSource(nullptr);
        gSettings = nullptr;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A light of range 64 at `at` (world) with a fixed sort bias.
    Light* AddLight(sf::Vector3f at, float sortBias = 0.0f)
    {
        auto light = std::make_unique<Light>();
        light->position = at;
        light->sortBias = sortBias;
        return map->lights.Add(std::move(light));
    }

    // Where GL holds light `index`: eye space, the model-view being the identity in these tests.
    static sf::Vector3f GLLightPosition(int index)
    {
        GLfloat at[4] = {};
        glGetLightfv(GL_LIGHT0 + index, GL_POSITION, at);
        return {at[0], at[1], at[2]};
    }
    static bool GLLightOn(int index) { return glIsEnabled(GL_LIGHT0 + index) == GL_TRUE; }

    static Map*& Level() { return LightingLevel(); }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    std::unique_ptr<GlTestWindow> window;
    CollisionWorld world;
    std::unique_ptr<Map> map;
};
