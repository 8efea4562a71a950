#pragma once
// The game's states around a level, as start-up makes them: the world, visual-novel and menu
// states, the script engine, an asset store, a small game window and sound on loopback, in a
// data folder of the test's own. Levels are added as "Maps.dat" records with small map files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/menu/menu.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/sound_system_fixture.h"
#include "world/map.h"

class LevelStatesTest : public SoundSystemTest, protected LevelGameStates {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        OpenLevelStates();
        MenuState = &menu;
        CurrentGameState = &world;
    }
    void TearDown() override
    {
        CloseLevelStates();
        menu.music.Release();  // before the sound system closes
        MenuState = nullptr;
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

    GameStateMenu menu{std::make_unique<Menu>()};
};
