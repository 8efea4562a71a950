#pragma once
// A built level in a small game window, with the menu, visual-novel and world states and the script
// engine as start-up makes them, in a working folder of its own whose "Data/" the tests write.
// The world is current; a test that wants the level unbuilt (a scene before its level) says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/menu/menu.h"
#include "states/game_state.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/scoped_data_folder.h"
#include "world/map.h"

class LevelCommandTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        OpenLevelStates();
        std::filesystem::create_directory("Saves");
        MenuState = &menuState;
        world.mapFilePath = DataFolder + "Maps/Level.map";
        WriteFileBytes(world.mapFilePath, MapFileWriter(1, 4, 4).Text());
        world.map = std::make_unique<Map>();
        world.map->built = true;
        CurrentGameState = &world;
    }
    void TearDown() override
    {
        MenuState = nullptr;
        CloseLevelStates();
    }

    // Runs the command word with the words after it, as a script line does.
    int32_t Run(const std::string& word, std::vector<std::string> arguments = {})
    {
        return engine.Execute(word, std::move(arguments));
    }

    // A scene runs before its level: the level exists, unbuilt, and the scene is current.
    void UnbuiltLevel()
    {
        world.map->built = false;
        CurrentGameState = &vn;
    }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
    GameStateMenu menuState{std::make_unique<Menu>()};
};
