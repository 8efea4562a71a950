#include <filesystem>
#include <string>

#include "core/vars/numbers.h"
#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "frontend/save_slot.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/commands/game_commands.h"
#include "script/script_engine.h"
#include "states/game_state.h"

namespace {
struct SlotFile {
    std::string path;  // empty: the words name no slot file
    bool reported = false;
    int32_t status = 1;  // the handler's status when no file is named
};

// The save file that the words after "save" or "load" name; "slot" without a word or with one
// refused is reported.
SlotFile SlotFileOf(const std::vector<std::string>& arguments, const std::string& verb)
{
    const std::string& slot = arguments[1];
    if (slot == "auto")
        return {SlotSavePath("Auto")};
    if (slot == "quick")
        return {SlotSavePath("Quick")};
    if (slot != "slot")
        return {};
    if (arguments.size() < 3)
        return {{}, true, NotEnoughParameters("game " + verb + " slot")};
    if (!IsValidSlotWord(arguments[2])) {
        ReportScriptError("Invalid slot specified with 'game " + verb + " slot' command");
        return {{}, true, 0};
    }
    return {SlotSavePath(arguments[2])};
}

Menu* TheMenu()
{
    return MenuState ? MenuState->menu.get() : nullptr;
}

int32_t SaveToSlot(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return NotEnoughParameters("game save");
    const SlotFile slot = SlotFileOf(arguments, "save");
    if (slot.path.empty())
        return slot.status;
    // Before any level there is no game to save.
    if (!RunningLevel())
        return NeedsRunningLevel("game");
    if (Menu* menu = TheMenu())
        menu->SaveGame(slot.path);
    return 1;
}

bool SavedGameFound(const std::string& path)
{
    // A refused file says why in its own line; only a missing one would pass unnoticed.
    if (std::filesystem::is_regular_file(path))
        return true;
    ReportScriptWarning("No saved game to load in \"" + path + "\"");
    return false;
}

// A scene before its level runs inside the level's load: the scene's state loads the game at its
// next update and the scene waits for it. Without a file to load the scene goes on, and so it
// does when the load is refused.
int32_t LoadInPlaceOfTheLevel(ScriptEngine& engine, const SlotFile& slot)
{
    const bool found = !slot.path.empty() && SavedGameFound(slot.path);
    if (found)
        VNState->gameToLoad = slot.path;
    engine.continueRunning = !found;
    return 1;
}

// A load that did not happen ends the running script all the same. A scene it drove has nothing
// left to run: it gives way to the level at its next frame, so that a key pressed then starts its
// own script instead of resuming this one.
int32_t EndWithoutLoad(ScriptEngine& engine)
{
    if (VNState && !engine.currentScript.empty() && VNState->currentScene == engine.currentScript)
        VNState->currentScene = "none";
    return 2;
}

// A load ends the running script: the loaded game brings its own scripts' state.
int32_t LoadFromSlot(ScriptEngine& engine, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return NotEnoughParameters("game load");
    engine.continueRunning = false;
    const SlotFile slot = SlotFileOf(arguments, "load");
    if (LevelAwaitsBuild())
        return LoadInPlaceOfTheLevel(engine, slot);
    if (slot.reported)
        return slot.status;
    if (slot.path.empty())
        return EndWithoutLoad(engine);
    const uint64_t loadsBefore = engine.gamesLoaded;
    if (Menu* menu = TheMenu(); menu && !menu->LoadGame(slot.path))
        SavedGameFound(slot.path);
    engine.skipLevelUpdate = true;
    return engine.gamesLoaded == loadsBefore ? EndWithoutLoad(engine) : 2;
}
}  // namespace

int32_t CmdGame(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    // A scene before its level may load a saved game in its place: that cannot wait for the level.
    if (!arguments.empty() && arguments[0] == "load")
        return LoadFromSlot(engine, arguments);
    if (DeferUntilLevelBuilt("game", arguments))
        return 1;
    if (arguments.empty())
        return NotEnoughParameters("game");
    const std::string& word = arguments[0];
    if (word == "shadowminalpha") {
        if (arguments.size() < 2)
            return NotEnoughParameters("game shadowminalpha");
        if (gRenderer)
            gRenderer->shadowMinAlpha = TextToFloat(arguments[1]);
        return 1;
    }
    if (word == "save")
        return SaveToSlot(arguments);
    return 1;
}
