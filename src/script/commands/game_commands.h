#pragma once
// The script commands over the game as a whole and the level's doors: "game" (save and load slots,
// the shadows' least opacity), "settings" (window size, render scale and time scale), "shader"
// (the level's lighting program and its uniforms), "bind" (a key to a script) and "door".
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "game shadowminalpha V", "game save auto|quick|slot WORD", "game load auto|quick|slot WORD". A
// load ends the running script (2) after clearing the keep flag, also for a word it does not know.
// A slot word holding a path separator or a zero byte is refused: nothing is written or read.
int32_t CmdGame(ScriptEngine& engine, std::vector<std::string>& arguments);
// "settings check resolution W H | scale V | timescale V" stores into variables; "settings set
// scale V | timescale V" changes them. A scale must be finite, above 0 and leave the scaled window
// between one pixel and the largest texture; a time scale finite and not negative (0 pauses).
int32_t CmdSettings(ScriptEngine& engine, std::vector<std::string>& arguments);
// "shader set|load NAME [FILE]" chooses or loads the current shader; "shader float|int|bool|vec2|
// vec3|vec4|texture UNIFORM VALUE..." sets one of its uniforms and records it for saved games.
int32_t CmdShader(ScriptEngine& engine, std::vector<std::string>& arguments);
// "bind KEY SCRIPT": the key runs the script during play; a bound key keeps its first script.
int32_t CmdBind(ScriptEngine& engine, std::vector<std::string>& arguments);
// "door open|close|unlock|lock COLUMN ROW STOREY [STAY]" on the first door of that cell.
int32_t CmdDoor(ScriptEngine& engine, std::vector<std::string>& arguments);

void RegisterGameCommands(ScriptEngine& engine);
