#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/text/log.h"
#include "definitions/store/game_resources.h"
#include "entities/entity.h"
#include "entities/player/player_weapon_switch.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "frontend/save/presentation_restore.h"
#include "frontend/save/saved_data_path.h"
#include "frontend/save/saved_game.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/world_objects_restore.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"
#include "world/map_file_read.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The game's script table entry, made empty when the game has none of that name.
Script& ScriptNamed(ScriptEngine& engine, const std::string& name)
{
    return engine.scripts[name];
}

void ForgetCurrentScript(ScriptEngine& engine)
{
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
}

void ResetScene(GameStateVN& scene)
{
    scene.Reset();
    scene.lastFiredTrigger = MapTrigger{-1, 0, 0, 0};
}

// The level is rebuilt from its map file, so what the running script did to it comes back by
// running that script's world commands again.
void RestoreWorldScript(ScriptEngine& engine, Map* map, const std::string& running, bool finishScene)
{
    Script& script = ScriptNamed(engine, running);
    engine.ReplayCommands(script);
    if (map)
        map->ReadMapFile(finishScene);
}

void RestoreIntoWorld(ScriptEngine& engine, const std::string& running)
{
    ResetScene(*VNState);
    CurrentGameState = WorldState;
    ForgetCurrentScript(engine);
    if (running.empty())
        return;
    engine.currentScript = running;
    engine.runningLocals = &ScriptNamed(engine, running).localVariables;
    RestoreWorldScript(engine, WorldState->map.get(), running, true);
    ForgetCurrentScript(engine);
    engine.continueRunning = false;
}

void RestoreIntoScene(ScriptEngine& engine, const SavedGame& game, const std::string& running)
{
    ForgetCurrentScript(engine);
    ResetScene(*VNState);
    VNState->LoadState(game.sceneLines);
    CurrentGameState = VNState;
    engine.continueRunning = false;
    const std::string scene = engine.currentScript;
    if (!scene.empty())
        engine.LoadState(ScriptNamed(engine, scene), game.scriptLines);
    const bool keep = engine.continueRunning;
    if (!running.empty() && running != scene)
        RestoreWorldScript(engine, WorldState->map.get(), running, false);
    CurrentGameState = VNState;
    engine.continueRunning = keep;
}

// A scene over the level keeps the world standing still behind it, so the rebuilt level would neither
// fade in, place its camera nor raise the weapon in hand before the scene ends: it shows at once,
// seen from the restored player with the weapon and the crosshair.
void ShowWorldBehindScene(GameState3D& world)
{
    world.fade = 0.0f;
    if (world.map && world.map->player) {
        RaiseWeaponAtOnce(*world.map->player);
        world.map->player->UpdateCamera(0.0f);
    }
}

void StoreVariables(VariableTable& table, const SavedVariables& variables)
{
    for (const auto& [name, value] : variables)
        table[name] = value;
}

// The level record that the saved map file names; none keeps the running level.
std::optional<std::size_t> SavedLevel(const std::vector<MapInfo>& levels, const std::string& mapFile)
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].mapFile == mapFile)
            return i;
    return std::nullopt;
}

// The running level goes before the saved one is built: a map file that no longer builds would
// leave no level at all, so it refuses the save while the game is still whole.
bool SavedLevelBuilds(const std::string& savePath, const MapInfo& level)
{
    const std::string mapPath = LevelMapFilePath(level);
    std::string problem;
    if (MapFileBuilds(mapPath, problem))
        return true;
    Log("Failed to load game from \"" + EscapedForLog(savePath) + "\": its map file \"" + EscapedForLog(mapPath) + "\" "
        + problem + "\n");
    return false;
}

}  // namespace

bool Menu::LoadGame(std::string path)
{
    lastLoadPath = path;
    std::string text;
    if (path.empty() || !gScriptEngine || !gGameResources || !WorldState || !VNState || !ReadWholeFile(path, text))
        return false;
    const SavedGameBeingRead named(path);
    SavedGame game;
    std::string error;
    const SaveCheck check{&gGameResources->levels, LevelLoaded(), gScriptEngine, SavedWeaponSlots()};
    if (!ParseSavedGame(text, check, game, error)) {
        Log("Failed to load game from \"" + EscapedForLog(path) + "\": " + error + "\n");
        return false;
    }
    const std::vector<MapInfo>& levels = gGameResources->levels;
    const std::optional<std::size_t> level = SavedLevel(levels, game.mapFile);
    if (level && !SavedLevelBuilds(path, levels[*level]))
        return false;
    for (const std::string& note : game.notes)
        LogSavedGame(note);
    ScriptEngine& engine = *gScriptEngine;

    gGameResources->hudImages.clear();
    gGameResources->hudMasks.clear();
    gGameResources->hudTexts.clear();
    // What a scene kept for a level not built yet belongs to the game being left, not to the saved
    // level, which would run it once built.
    VNState->deferredCommands.clear();
    VNState->deferredCommandLines.clear();
    if (LevelLoaded())
        WorldState->map->mapVariables.clear();
    engine.globalVariables.clear();

    // Before the rebuild: the level's objects take their numbers from the saved count on.
    NextEntityId = game.nextEntityId;
    PlayerDefinitionName = game.playerName;
    if (level) {
        LoadMap(static_cast<int32_t>(*level), 0, false);
        const std::string musicPath = DataPathFromSave(game.musicPath);
        if (WorldState->music.path != musicPath)
            WorldState->music.Play(musicPath);
    }

    if (LevelLoaded())
        StoreVariables(WorldState->map->mapVariables, game.levelVariables);
    StoreVariables(engine.globalVariables, game.gameVariables);

    // The script running as the load began (the file does not name it) has its world commands
    // replayed onto the rebuilt level.
    const std::string running = engine.currentScript;
    engine.continueRunning = false;
    if (game.visualNovel)
        RestoreIntoScene(engine, game, running);
    else
        RestoreIntoWorld(engine, running);

    if (LevelLoaded()) {
        RestorePlayer(*WorldState->map, game.player, game.visualNovel);
        RestoreObjects(*WorldState->map, game.objects);  // before the shots, which find their owners by id
        RestoreWorldObjects(game.worldObjects, *WorldState->map);
        RestorePresentation(game.presentation, *WorldState->map, *gGameResources, engine);
        if (game.visualNovel && VNState->worldBehind)
            ShowWorldBehindScene(*WorldState);
    }

    if (!game.visualNovel)
        WorldState->music.Resume();
    // The key or click that asked for the load may still be down when the input's rest after it
    // runs out: it must not also answer the loaded scene's first wait, nor act again in the level.
    if (gRenderer)
        gRenderer->input.HoldWhatIsDown();
    ++engine.gamesLoaded;
    return true;
}
