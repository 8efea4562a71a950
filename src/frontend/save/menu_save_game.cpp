#include <algorithm>

#include "core/io/replace_file.h"
#include "core/text/log.h"
#include "entities/entity.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "definitions/store/game_resources.h"
#include "frontend/save/presentation_restore.h"
#include "frontend/save/saved_data_path.h"
#include "frontend/save/saved_game.h"
#include "frontend/save/world_objects_restore.h"
#include "script/script.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {

// A level's loop script runs each frame with the scene state current, and stays so while it waits
// or shows its text; yet its run belongs to the level.
bool LoopScriptRuns()
{
    const Script* script = gScriptEngine ? gScriptEngine->FindScript(gScriptEngine->currentScript) : nullptr;
    return script && script->kind == ScriptKind::Loop;
}

// Whether a scene runs over the level: from the menu, the state it goes back to; else the state the
// game is in now. The menu's last way back is no guide outside it: a scene's script saving the game
// would find it naming the level the menu was last opened from, or nothing.
bool SceneIsSaved()
{
    if (!MenuState || !VNState)
        return false;
    if (CurrentGameState == MenuState)
        return MenuState->returnTo == VNState;
    return CurrentGameState == VNState && !LoopScriptRuns();
}

SavedGame CaptureGame(const Map& map)
{
    SavedGame game;
    game.nextEntityId = NextEntityId;
    game.mapFile = map.fileName;
    game.musicPath = SavedDataPath(WorldState->music.path);
    game.playerName = PlayerDefinitionName;
    game.visualNovel = SceneIsSaved();
    if (game.visualNovel)
        game.sceneLines = BlockLines(VNState->SaveState());
    if (gScriptEngine) {
        if (const Script* script = gScriptEngine->FindScript(gScriptEngine->currentScript))
            game.scriptLines = BlockLines(gScriptEngine->SaveState(*script));
        game.gameVariables = SortedSaveVariables(gScriptEngine->globalVariables);
    }
    game.levelVariables = SortedSaveVariables(map.mapVariables);
    game.player = CapturePlayer(map, SavedWeaponSlots());
    game.objects = CaptureObjects(map);
    game.worldObjects = CaptureWorldObjects(map);
    if (gGameResources && gScriptEngine)
        game.presentation = CapturePresentation(map, *gGameResources, *gScriptEngine);
    return game;
}

}  // namespace

bool Menu::SaveGame(std::string path)
{
    lastSavePath = path;
    if (path.empty())
        return false;
    Map* map = WorldState && WorldState->map ? WorldState->map.get() : nullptr;
    // Loading such a file would rebuild a level from nothing: the game is not saved at all.
    if (!map || !map->built) {
        Log("Failed to save game to \"" + EscapedForLog(path) + "\": no level is built\n");
        return false;
    }
    const bool written = ReplaceFile(path, FormatSavedGame(CaptureGame(*map)));
    if (!written)
        Log("Failed to save game to \"" + EscapedForLog(path) + "\"\n");
    // Set directly, so that the next message counts as a new text.
    map->statusText = written ? "GAME SAVED" : kGameNotSaved;
    map->lastStatusText = "";
    map->statusTime = 2.0f;
    if (written)
        refreshSlotStars = true;
    return written;
}
