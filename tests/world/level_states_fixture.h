#pragma once
// The game's states around a level, as start-up makes them: the world, visual-novel and menu
// states, the script engine, an asset store, a small game window and sound on loopback, in a
// data folder of the test's own. Levels are added as "Maps.dat" records with small map files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn_stub.h"
#include "frontend/menu_stub.h"
#include "script/script_engine_stub.h"
#include "states/game_state.h"
#include "support/files.h"
#include "support/map_file_writer.h"
#include "support/sound_system_fixture.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

class LevelStatesTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        testing::internal::CaptureStdout();
        store = std::make_unique<GameResources>();
        testing::internal::GetCapturedStdout();
        gGameResources = store.get();
        WorldState = &world;
        VNState = &vn;
        MenuState = &menu;
        gScriptEngine = &engine;
        CurrentGameState = &world;
    }
    void TearDown() override
    {
        world.map.reset();
        for (GameState* state :
             {static_cast<GameState*>(&world), static_cast<GameState*>(&vn), static_cast<GameState*>(&menu)})
            state->music.Release();  // before the sound system closes
        gGameResources = nullptr;
        store.reset();
        CurrentGameState = nullptr;
        WorldState = nullptr;
        VNState = nullptr;
        MenuState = nullptr;
        gScriptEngine = nullptr;
        SoundSystemTest::TearDown();
    }

    // A level of one storey, 4 x 4 cells, under "Maps/" of the data folder, with no title and no sky.
    // The record moves when the next level is added.
    MapInfo& AddLevel(const std::string& mapFile)
    {
        WriteFileBytes(DataFolder + "Maps/" + mapFile, MapFileWriter(1, 4, 4).Text());
        MapInfo& level = store->levels.emplace_back();
        level.mapFile = mapFile;
        level.music = "None";
        level.titlePicture = "None";
        level.skybox = "None";
        level.startYaw = -90;
        level.cellTriggerNames.fill("None");
        return level;
    }

    TestRenderer renderer;
    GameState3D world{std::make_unique<CollisionWorld>()};
    GameStateVN vn;
    GameStateMenu menu{std::make_unique<Menu>()};
    ScriptEngine engine;
    std::unique_ptr<GameResources> store;
};
