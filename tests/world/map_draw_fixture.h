// A level over a small game window (run under Xvfb) whose frames are drawn through Map::Draw with
// the renderer's own frame start, recording the passes. The camera stands at kEye looking along
// +z of the world; objects store z negated, so StoredAt gives their stored position.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "level_lighting_source.h"
#include "media/lights/lights.h"
#include "media/renderer/renderer.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"
#include "world/level_draw_record.h"
#include "world/light_binding.h"
#include "world/map.h"

class MapDrawTest : public ::testing::Test {
protected:
    static constexpr int kPixels = 64;
    static constexpr float kFar = 1000.0f;
    static constexpr float kEyeX = 128.0f, kEyeY = 32.0f, kEyeZ = 128.0f;

    void SetUp() override
    {
        WindowSettings display;
        display.fogColour = sf::Color::Red;
        display.fogStart = 1;
        display.fogEnd = 2;
        renderer = std::make_unique<TestRenderer>(display, kPixels, kPixels);
        gRenderer->farPlane = kFar;
        MakeLevel();
        sf::Image pixel;
        pixel.create(1, 1, sf::Color::White);
        ASSERT_TRUE(white.loadFromImage(pixel));
        LevelDrawRecord = &record;
        LookAlongZ(0.0f);
    }
    void TearDown() override
    {
        LevelDrawRecord = nullptr;
        map.reset();
        Level() = nullptr;
        SetLightingEnvironmentSource(nullptr);
        ForgetLastBoundTexture();
        renderer.reset();
    }

    // A new level under the settings as they are now (its shadow slots and effect rings).
    void MakeLevel()
    {
        map.reset();
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        map->mapInfo = &info;
        map->visibilityTimer = 1.0f;  // no sight tests: objects keep their visible flag
        Level() = map.get();
        UseLevelLighting(kPixels);
    }

    static void LookAlongZ(float pitch)
    {
        gRenderer->cameraPosition = {kEyeX, kEyeY, kEyeZ};
        gRenderer->yaw = 180.0f;
        gRenderer->pitch = pitch;
    }

    // `ahead` units in front of the camera, `aside` to its side, at height y, as objects store it.
    static sf::Vector3f StoredAt(float ahead, float aside = 0.0f, float y = 0.0f)
    {
        return {kEyeX + aside, y, -(kEyeZ + ahead)};
    }

    // One frame as the game draws it: the renderer's frame start, camera and lights, then the level.
    void DrawFrame()
    {
        record.clear();
        gRenderer->BeginFrame();
        gRenderer->PumpEvents();
        map->Draw();
    }

    std::vector<const void*> Drawn(LevelDrawStep step) const
    {
        std::vector<const void*> objects;
        for (const LevelDrawEntry& entry : record)
            if (entry.step == step)
                objects.push_back(entry.object);
        return objects;
    }
    std::size_t Count(LevelDrawStep step) const { return Drawn(step).size(); }

    static Map*& Level() { return LightingLevel(); }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    std::unique_ptr<TestRenderer> renderer;
    CollisionWorld world;
    MapInfo info;
    std::unique_ptr<Map> map;
    sf::Texture white;
    std::vector<LevelDrawEntry> record;
};
