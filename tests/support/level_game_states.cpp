/*
 * Sets up and tears down the global game states around a level; the window outlives the store, and
 * the store outlives the level.
 */
#include "support/level_game_states.h"

#include "support/empty_game_resources.h"
#include "world/map.h"

void LevelGameStates::OpenLevelStates(int width, int height)
{
    renderer_.emplace(WindowSettings{}, width, height);
    store = NewEmptyGameResources();
    gGameResources = store.get();
    WorldState = &world;
    VNState = &vn;
    gScriptEngine = &engine;
}

void LevelGameStates::CloseLevelStates()
{
    // The renderer doubles as the "open" mark, so the destructor does nothing after an explicit
    // close.
    if (!renderer_)
        return;
    world.map.reset();
    world.music.Release();
    vn.music.Release();
    gGameResources = nullptr;
    store.reset();
    CurrentGameState = nullptr;
    WorldState = nullptr;
    VNState = nullptr;
    gScriptEngine = nullptr;
    renderer_.reset();
}
