// Least visual-novel state: a plain game state until the front end brings its scenes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/renderer/renderer.h"
#include "script/script_engine_stub.h"
#include "states/game_state.h"
#include "world/map_trigger.h"

// A world command that a scene issued while no level was built.
struct DeferredCommand {
    std::string command;
    std::vector<std::string> arguments;
};

class GameStateVN : public GameState {
public:
    void Draw() override
    {
        gRenderer->PresentPostEffects();
        GameState::Draw();
    }

    // Keeps the command for the level build to run, with the script line it came from.
    void DeferCommand(const std::string& command, const std::vector<std::string>& arguments)
    {
        deferredCommands.push_back({command, arguments});
        deferredCommandLines.push_back(CurrentScriptLine);
    }

    // Clears what the scenes left behind; of the scene state only the deferred commands exist yet.
    void Reset()
    {
        deferredCommands.clear();
        deferredCommandLines.clear();
        ++resetCount;
    }

    // Parallel lists, in issue order; the map reader replays and empties them once the level is built.
    std::vector<DeferredCommand> deferredCommands;
    std::vector<int32_t> deferredCommandLines;
    int32_t resetCount = 0;  // how often Reset ran

    // The scene started by a cell trigger asks to keep the trigger from firing again.
    bool keepTrigger = false;
    MapTrigger lastFiredTrigger{-1, 0, 0, 0};  // x -1: none
};
