#pragma once
// Everything start-up makes, owned in one place and deleted in one order.
#include "app/owned_global.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"

// Start-up makes the parts in the order of the members; each is read elsewhere through its global
// (gSettings, gGameResources, gRenderer, gScriptEngine, MenuState, VNState, WorldState).
struct Application {
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // A run that ended without the shutdown still deletes in the shutdown order.
    ~Application() { DeleteInShutdownOrder(); }

    // The renderer, the asset store, the settings, the world and the menu, then the visual-novel
    // state and the script engine, which were made to outlive everything else. The current state
    // is cleared when it is one of these.
    void DeleteInShutdownOrder() noexcept;

    OwnedGlobal<Settings> settings{gSettings};
    OwnedGlobal<GameResources> resources{gGameResources};
    OwnedGlobal<Renderer> renderer{gRenderer};
    OwnedGlobal<ScriptEngine> scriptEngine{gScriptEngine};
    OwnedGlobal<GameStateMenu> menuState{MenuState};
    OwnedGlobal<GameStateVN> vnState{VNState};
    OwnedGlobal<GameState3D> worldState{WorldState};
};
