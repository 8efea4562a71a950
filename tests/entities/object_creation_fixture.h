// A level over a store of its own, with the sound system running and the working folder as the
// data folder, for making enemies and decorations from definitions over files on disk. Random draws
// are scripted through `draws`; an empty list draws 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/map_object_factory.h"
#include "entities/map_object_creators.h"
#include "media/models/model.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "support/gl_driver_pin.h"
#include "support/image_bytes.h"
#include "support/model_file_writer.h"
#include "support/sound_system_fixture.h"
#include "support/test_definitions.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

class ObjectCreationTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(gl.Ready());
        PinLoadedGLDriver();
        store.Open(settings);
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        SetRandomPercentSource([this]() {
            const int32_t draw = draws.empty() ? 0 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return draw;
        });
    }
    void TearDown() override
    {
        SetRandomPercentSource({});
        map.reset();
        store.Close();
        SoundSystemTest::TearDown();
    }

    void WritePicture(const std::string& path, unsigned width = 20, unsigned height = 40)
    {
        WriteFileBytes(workDir_.Path() / path, PngBytes(width, height));
    }
    // A one-triangle MD3 model, 20 units tall, under "Models/".
    void WriteModel(const std::string& name)
    {
        WriteFileBytes(workDir_.Path() / ("Models/" + name + ".md3"), TriangleMD3File());
    }
    EnemyInfo& AddEnemy(const std::string& name) { return AddEnemyDefinition(*store.get(), name); }
    DecorationInfo& AddDecoration(const std::string& name) { return AddDecorationDefinition(*store.get(), name); }
    ModelInfo& AddModel(std::map<std::string, ModelInfo>& table, const std::string& name, const std::string& file)
    {
        ModelInfo& entry = table["w" + name];
        entry.modelName = file;
        return entry;
    }

    std::deque<int32_t> draws;
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    CollisionWorld world;
    std::unique_ptr<Map> map;
};
