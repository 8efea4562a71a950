#pragma once
// A saved game as text and back. The writer formats what the game handed it; the parser checks a
// whole file before the load changes anything, so a damaged file is refused with one line naming
// the file, the line and what was expected there.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/save/saved_presentation.h"
#include "frontend/save/save_words.h"
#include "frontend/save/saved_objects.h"
#include "frontend/save/saved_player.h"
#include "frontend/save/saved_world_objects.h"

struct MapInfo;
class ScriptEngine;

struct SavedGame {
    uint64_t nextEntityId = 1;
    std::string mapFile;
    std::string musicPath;
    std::string playerName;
    bool visualNovel = false;
    std::vector<std::string> sceneLines;   // from "vnstate", without the closing "end"; empty: none
    std::vector<std::string> scriptLines;  // from "scriptstate", without the closing "end"; empty: none
    SavedVariables levelVariables;         // in file order
    SavedVariables gameVariables;
    SavedPlayer player;
    SavedObjects objects;            // enemies, decorations, pickups
    SavedWorldObjects worldObjects;  // projectiles, doors, lights
    SavedPresentation presentation;  // HUD, map light, weapon values, scripts, shaders, carried weapons, sounds
    std::vector<std::string> notes;  // what the parser took other than as written, for the load to log
    std::vector<int64_t> countLines;  // the numbers of the lines that hold counts
};

// What the parser checks the file against: the game it is about to be loaded into.
struct SaveCheck {
    const std::vector<MapInfo>* levels = nullptr;  // a map name outside them needs a running level
    bool levelRunning = false;
    const ScriptEngine* engine = nullptr;  // the scene's script, for its text line
    std::size_t weaponSlots = 0;           // the weapon lines: one per weapon definition
};

// The file text (every line ends in a line feed). Its texts are quoted (core/text/saved_text.h), so
// that any byte string but NUL comes back.
std::string FormatSavedGame(const SavedGame& game);

// Reads the lines (a disk file's: "\r\n" reads as "\n"). False with `error` set to "line N: expected
// ..." when the file is damaged; `game` is then partly filled and must not be used.
bool ParseSavedGame(const std::string& text, const SaveCheck& check, SavedGame& game, std::string& error);

// The lines of a block text as its writer gives it, without its closing "end".
std::vector<std::string> BlockLines(const std::string& block);
