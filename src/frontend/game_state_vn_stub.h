// Least visual-novel state: a plain game state that starts scenes and shows a level's title
// picture, until the front end brings its pictures, texts and buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map_trigger.h"

// A world command that a scene issued while no level was built.
struct DeferredCommand {
    std::string command;
    std::vector<std::string> arguments;
};

class GameStateVN : public GameState {
public:
    // While the title flag is set, a key or a click starts the level, unless a script waits.
    void LateUpdate(float frameTime) override;
    // The title picture stretched over the window while the title flag is set, then the fade.
    void Draw() override;
    // Transition 1 reads the level being loaded, which makes the world current.
    void OnTransition() override;

    // Resets the state and runs the named script; a first run that went on (status 1) makes it
    // the current scene. worldBehind: the level stays visible behind the scene.
    void Start(bool worldBehind, const std::string& scene);

    // Runs the level's loop script as a scene over the world; afterwards the script, the state and
    // its fade that were current before come back, unless the script showed the text box or
    // waits.
    void RunBoundScript(const std::string& scriptName);

    // Keeps the command for the level build to run, with the script line it came from.
    void DeferCommand(const std::string& command, const std::vector<std::string>& arguments)
    {
        deferredCommands.push_back({command, arguments});
        deferredCommandLines.push_back(CurrentScriptLine);
    }

    // Clears what the scenes left behind: the deferred commands, the scene and the title; stops
    // every sound unless keepSounds is set.
    void Reset();

    // Parallel lists, in issue order; the map reader replays and empties them once the level is built.
    std::vector<DeferredCommand> deferredCommands;
    std::vector<int32_t> deferredCommandLines;
    int32_t resetCount = 0;  // how often Reset ran

    std::string currentScene;
    bool worldBehind = false;
    bool titleShown = false;  // the running level's title picture is shown until a key or click
    bool textBoxShown = false;  // a scene's text is in its box; a loop script stops at it
    bool keepSounds = false;    // "map return 2/3": the scene's sounds play on into the level

    // The scene started by a cell trigger asks to keep the trigger from firing again.
    bool keepTrigger = false;
    MapTrigger lastFiredTrigger{-1, 0, 0, 0};  // x -1: none
};
