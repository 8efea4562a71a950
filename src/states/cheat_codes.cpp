/*
 * Collects typed characters for the player and starts the scene of a cheat code once the collected
 * text ends with it.
 */
#include "states/cheat_codes.h"

#include <string>

#include "core/input/input_state.h"
#include "entities/player/player.h"
#include "script/script_engine.h"
#include "world/start_vn_scene.h"

void MatchTypedCheatCodes(Player& player, const InputState& input)
{
    if (!player.cheatBuffer)
        return;
    if (input.AnyKeyPressed(true))
        for (char c : input.GetTypedText())
            player.cheatBuffer->Append(c);
    if (!gScriptEngine)
        return;
    const std::string typed = player.cheatBuffer->ToString();
    for (const auto& [code, script] : gScriptEngine->cheatBindings) {
        // The length test comes first: with a code longer than the text, the unsigned subtraction
        // would wrap around.
        if (typed.size() < code.size() || typed.compare(typed.size() - code.size(), code.size(), code) != 0)
            continue;
        player.sceneEntity = nullptr;
        player.sceneCellTrigger = -1;
        player.scenePointTrigger = -1;
        StartVNScene(script);
        player.cheatBuffer->Clear();
        return;
    }
}
