#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"
#include "world/start_vn_scene.h"

namespace {
// A bound key starts its scene as something the player did, not an object or a trigger.
void StartBoundScene(Player& player, const std::string& script)
{
    player.sceneEntity = nullptr;
    player.sceneCellTrigger = -1;
    player.scenePointTrigger = -1;
    StartVNScene(script);
}
}  // namespace

void ScriptEngine::UpdateBindings()
{
    if (CurrentGameState == MenuState || CurrentGameState == VNState)
        return;
    Map* map = WorldState ? WorldState->map.get() : nullptr;
    Player* player = RunningPlayer();
    if (!map || !player || !player->inputEnabled || !gRenderer)
        return;
    const InputState& input = gRenderer->input;
    const bool alive = player->health > 0;
    // While the level holds scripts a scene could not run: its state would stay current over a
    // level that no longer updates, and the hold would never run out.
    const bool scriptsHeld = map->inputBlockTimer > 0.0f;

    if (alive && !scriptsHeld) {
        // Copies: a scene may bind or unbind keys as it starts.
        const std::map<int32_t, std::string> keys = keyBindings;
        for (const auto& [code, script] : keys)
            if (code != -1 && input.WasKeyPressed(code))
                StartBoundScene(*player, script);
        const std::map<std::string, std::string> bound =
            gSettings ? gSettings->scriptBindings : std::map<std::string, std::string>();
        for (const auto& [script, key] : bound) {
            const int code = input.GetKeyCode(key);
            if (code != -1 && input.WasKeyPressed(code))
                StartBoundScene(*player, script);
        }
    }

    const std::string loopScript = map->fileName.substr(0, map->fileName.find('.')) + "_loop";
    if (VNState && !VNState->textBoxShown && HasScript(loopScript))
        VNState->RunBoundScript(loopScript);
}
