// Reading a level's map file and finishing its load: the one path from a named map file to a
// running level.
#include <utility>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/records/map_info.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/level_custom_tiles.h"
#include "world/level_tile_textures.h"
#include "world/loading_screen.h"
#include "world/map.h"
#include "world/map_file_read.h"
#include "world/trigger_scene_check.h"

namespace {

// Runs one deferred command as the script that issued it: its variables are that script's and
// its errors name it. Whatever script the command itself starts keeps the engine.
void RunInItsScript(ScriptEngine& engine, const DeferredCommand& command)
{
    Script* script = engine.FindScript(command.script);
    if (!script) {
        engine.Execute(command.command, command.arguments);
        return;
    }
    const std::string savedScript = engine.currentScript;
    VariableTable* const savedLocals = engine.runningLocals;
    engine.currentScript = command.script;
    engine.runningLocals = &script->localVariables;
    engine.Execute(command.command, command.arguments);
    if (engine.currentScript == command.script) {
        engine.currentScript = savedScript;
        engine.runningLocals = savedLocals;
    }
}

// Scenes before the level issue world commands that need it built; they run now, in issue
// order, each under the script and line it came from.
void ReplayDeferredCommands()
{
    // Taken out first: a command may reach the visual-novel state while the lists are walked.
    const std::vector<DeferredCommand> commands = std::exchange(VNState->deferredCommands, {});
    const std::vector<int32_t> lines = std::exchange(VNState->deferredCommandLines, {});
    const int32_t savedLine = CurrentScriptLine;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i < lines.size())
            CurrentScriptLine = lines[i];
        RunInItsScript(*gScriptEngine, commands[i]);
    }
    CurrentScriptLine = savedLine;
}

}  // namespace

void Map::ReadMapFile(bool finishScene)
{
    if (loaded)
        return;
    GameState3D& world = *WorldState;
    if (world.inputReset)
        gRenderer->input.Reset(0.1f);
    // The old level's music went with it; a saved game sets its own before it gets here.
    if (!world.music.Exists() && mapInfo != nullptr)
        world.music.Play(DataFolder + "Music/" + mapInfo->music);
    // Current before the file is opened: a level whose file fails still leaves the world running.
    CurrentGameState = WorldState;

    MapFileContents contents;
    if (!ReadMapLayers(*this, world.mapFilePath, contents))
        return;
    LoadLevelTileTextures(contents.textureLinesUsed);
    BuildLevelCustomTileMeshes(contents.customTilesUsed);
    UpdateTileSeeThrough();

    DrawLoadingScreen(DataFolder + "System/Loading.png");
    Build();
    built = true;
    ReportTriggersWithoutScene(*this);
    ReplayDeferredCommands();
    if (finishScene) {
        VNState->Reset();
        // The trigger stood on last was in the old level: one on the new start cell fires.
        VNState->lastFiredTrigger = MapTrigger{-1, 0, 0, 0};
        world.music.Resume();
    }
    world.fade = 1.0f;
    world.transitionTarget = 0;
    loaded = true;
}
