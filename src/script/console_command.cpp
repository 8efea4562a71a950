// The one-line console of a running level: switches, gravity presets, level jumps, "give all",
// build mode, and ";" followed by one script command.
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/tokenize.h"
#include "entities/build/build_mode_switch.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {
constexpr float kMessageSeconds = 1.0f;
constexpr float kSceneUndoFrameTime = 0.0166f;

void Message(const char* text)
{
    if (Map* map = RunningLevel())
        map->ShowMessage(text, kMessageSeconds);
}

void Switch(bool& flag, const char* on, const char* off)
{
    flag = !flag;
    Message(flag ? on : off);
}

void SwitchOcclusion(Settings& settings)
{
    if (!settings.occlusionSupported) {
        settings.occlusiontest = false;
        Message("Occlusion test not supported on this gpu");
        return;
    }
    Switch(settings.occlusiontest, "Occlusion test enabled", "Occlusion test disabled");
}

// The lines matched whole, exact and case-sensitive.
bool RunExactLine(const std::string& line, Settings& settings)
{
    Player* player = RunningPlayer();
    if (line == "god") {
        Switch(settings.godMode, "God mode enabled", "God mode disabled");
    } else if (line == "map next") {
        if (WorldState)
            WorldState->ChangeState(2, "");
    } else if (line == "ai disable") {
        settings.aiEnabled = false;
        Message("AI disabled");
    } else if (line == "ai enable") {
        settings.aiEnabled = true;
        Message("AI enabled");
    } else if (line == "noclip") {
        Switch(settings.noclip, "Noclip enabled", "Noclip disabled");
    } else if (line == "occ") {
        SwitchOcclusion(settings);
    } else if (line == "give all") {
        if (player)
            player->GiveEverything();
        Message("Everything is added");
    } else if (line == "moon") {
        settings.gravity = 320.0f;
        Message("Moon gravity");
    } else if (line == "earth") {
        settings.gravity = 970.0f;
        Message("Earth gravity");
    } else if (line == "build") {
        if (player)
            SwitchBuildMode(*player);
    } else if (line == "build save") {
        if (player)
            SaveBuildMode(*player);
    } else if (line == "wireframe") {
        settings.wireframe = !settings.wireframe;
    } else if (line == "colliders") {
        settings.colliders = !settings.colliders;
    } else {
        return false;
    }
    return true;
}

// "goto" and anything attached, then the level number as the second word. A bare "goto" names no
// level and does nothing.
void GoTo(const std::string& line)
{
    const Tokens words = Tokenize(line, ' ');
    if (words.Count() >= 2 && WorldState)
        WorldState->ChangeState(1, words[1]);
}

// Runs the rest of the line as one script command; whatever it started in the visual-novel state
// is undone at once, so the level stays on screen.
void RunScriptLine(const std::string& line)
{
    std::vector<std::string> words = Split(line);
    std::string command = words[0].empty() ? std::string() : words[0].substr(1);
    words.erase(words.begin());
    const uint64_t loadsBefore = gScriptEngine ? gScriptEngine->gamesLoaded : 0;
    if (gScriptEngine)
        gScriptEngine->Execute(command, std::move(words));
    // A game the line loaded stands as loaded, with its scene when it was saved in one.
    if (!VNState || (gScriptEngine && gScriptEngine->gamesLoaded != loadsBefore))
        return;
    VNState->Reset();
    CurrentGameState = WorldState;
    VNState->fade = 0.0f;
    VNState->GameState::LateUpdate(kSceneUndoFrameTime);
}
}  // namespace

void ConsoleCommand(const std::string& line)
{
    if (!gSettings || RunExactLine(line, *gSettings))
        return;
    if (line.rfind("goto", 0) == 0)
        GoTo(line);
    else if (!line.empty() && line[0] == ';')
        RunScriptLine(line);
}
