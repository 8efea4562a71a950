#include "script/commands/map_command.h"

#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {
// A weapon slot the player cannot hold (out of the definitions' range, or no longer owned) is put away.
void DropUnownedWeapon()
{
    Player* player = RunningPlayer();
    if (!player)
        return;
    const auto definitions = static_cast<int32_t>(gGameResources ? gGameResources->weapons.size() : 0);
    const int32_t slot = player->currentWeapon;
    if (slot < 0 || slot >= definitions || slot >= static_cast<int32_t>(player->weapons.size())
        || !player->weapons[static_cast<size_t>(slot)].owned)
        player->currentWeapon = -1;
}

// "goto" and "next": the scene's transition is carried out now, the world's runs through its fade.
void ChangeLevel(int32_t worldTarget, const std::string& argument)
{
    VNState->ChangeState(1, "");
    VNState->OnTransition();
    CurrentGameState = WorldState;
    if (!WorldState->map) {
        // No level to fade out of, whose transition would load the next: the world loads it at its
        // next late update, as it does a new game's.
        WorldState->pendingLevel = worldTarget == 1 ? TextToInt(argument) : WorldState->currentLevel + 1;
        return;
    }
    DropUnownedWeapon();
    WorldState->ChangeState(worldTarget, argument);
}

// The scene gives way to the running level at once.
void ReturnToLevel(bool quick)
{
    VNState->Reset();
    CurrentGameState = WorldState;
    VNState->transitionTarget = 0;
    VNState->fade = 0.0f;
    if (!quick)
        WorldState->map->inputBlockTimer = 0.25f;
}

void EndScriptRun(ScriptEngine& engine, Script* script, bool quick)
{
    if (gRenderer)
        gRenderer->input.Reset(quick ? 0.0f : 0.1f);
    // What the keys held into the scene asked of the player goes with them: a sequence the scene
    // started keeps the player's input from being read again until it ends.
    if (Player* player = RunningPlayer()) {
        player->inputStrafe = 0.0f;
        player->inputForward = 0.0f;
    }
    // Parked on its last line (the loader's "halt") until it is rewound or started again.
    if (script && !script->lines.empty())
        script->nextLine = static_cast<int32_t>(script->lines.size()) - 1;
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    if (gSettings)
        gSettings->vnCursor = false;
}
}  // namespace

int32_t CmdMap(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    engine.autoContinue = false;
    if (arguments.empty())
        return NotEnoughParameters("map");
    const MapMusicChoice music = ReadMapMusicChoice(arguments.size() > 1 ? arguments[1] : std::string());
    const std::string& word = arguments[0];
    const bool quick = word == "quickreturn";
    const bool changesLevel = word == "goto" || word == "next";
    if (word == "goto" && arguments.size() < 2)
        return NotEnoughParameters("map goto");
    // Before any level: only a level change has something to do, and no music or weapon to mind;
    // the warning is for the words that do nothing then.
    const bool levelExists = RunningLevel() != nullptr;
    if (!levelExists && (!changesLevel || !WorldState || !VNState))
        return NeedsRunningLevel("map");
    Script* script = engine.FindScript(engine.currentScript);
    const bool mapScript = script && script->kind == ScriptKind::Map;

    int32_t result = 1;
    if (word == "goto") {
        result = 2;
        ChangeLevel(1, arguments[1]);
    }
    if (word == "start" && mapScript) {
        result = 2;
        VNState->ChangeState(1, "");
    }
    if (word == "next") {
        result = 2;
        ChangeLevel(2, "");
    }
    const bool levelMusicReloaded = levelExists && HandOverMapMusic(music.handOver);
    VNState->music.Release();

    const bool detached = !script || script->kind == ScriptKind::Loop;
    if (detached || quick || word == "return") {
        if (mapScript) {
            result = 2;
            VNState->ChangeState(1, "");
        } else {
            VNState->keepSounds = music.keepSounds;
            if (!detached)
                ReturnToLevel(quick);
            if (music.handOver && levelExists) {
                WorldState->music.Resume();
                if (levelMusicReloaded)
                    SeekWorldMusic(WorldState->music.resumeFrame);
            }
        }
        if (detached)
            return 1;
    }
    EndScriptRun(engine, script, quick);
    return result;
}
