#pragma once
// The game states around a level as start-up makes them, for the fixtures of level and scene tests:
// the world and visual-novel states and the script engine, and once opened a small game window with
// its settings and an empty asset store, all current through their globals. A fixture derives from it
// beside its test base, so that its tests name the states directly.
#include <memory>
#include <optional>

#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"

class LevelGameStates {
public:
    LevelGameStates() = default;
    LevelGameStates(const LevelGameStates&) = delete;
    LevelGameStates& operator=(const LevelGameStates&) = delete;
    ~LevelGameStates() { CloseLevelStates(); }

protected:
    // Call it in the test's own working folder (the window's settings read "Config.ini" there) and
    // after the sound system starts, when the test has one. Opens the window, then the store, which
    // makes textures of its own and whose start-up lines stay out of the test's output; sets
    // gGameResources, WorldState, VNState and gScriptEngine. CurrentGameState is the test's to choose.
    void OpenLevelStates(int width = 320, int height = 180);
    // Deletes the level and releases the states' music (before a sound system closes), clears the
    // globals, CurrentGameState too, then deletes the store and closes the window.
    void CloseLevelStates();

    GameState3D world{std::make_unique<CollisionWorld>()};
    GameStateVN vn;
    ScriptEngine engine;
    std::unique_ptr<GameResources> store;

private:
    std::optional<TestRenderer> renderer_;
};
