#pragma once
// The built-in words of the command table and their handlers, in the order the engine registers
// them. Words whose commands are not built yet share LeastCommand.
#include <array>
#include <string_view>

#include "script/script_engine.h"

inline constexpr std::array<std::string_view, 53> kBuiltinCommandWords = {
    "print",   "call",       "end",    "bind",      "cheat",    "unbind", "pause",    "halt",        "if",
    "}",       "map",        "image",  "sound",     "show",     "hide",   "bg",       "play",        "stop",
    "text",    "status",     "font",   "give",      "take",     "vn",     "auto",     "timeout",     "player",
    "gravity", "entity",     "door",   "shader",    "move",     "button", "carea",    "label",       "front",
    "back",    "preload",    "cursor", "crosshair", "game",     "light",  "sequence", "keeptrigger", "weapon",
    "hud",     "flashlight", "skybox", "fog",       "settings", "quit",   "steam",    "tile",
};

// Fills the engine's command table with the built-in words.
void RegisterBuiltinCommands(ScriptEngine& engine);

// A command not built yet: the script goes on (keep flag set, status 1).
int32_t LeastCommand(ScriptEngine& engine, std::vector<std::string>& arguments);

// "quit": ends the process at once with status 0, after flushing standard output so that printed
// lines reach a pipe, and changed "db." variables to db.txt. Nothing else runs: no destructor while
// the window and sound threads live.
[[noreturn]] int32_t CmdQuit(std::vector<std::string>& arguments);
