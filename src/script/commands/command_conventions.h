#pragma once
// What every command handler shares besides the engine's keep flag: the report of missing
// arguments, the deferral of world commands while the level is not built yet, and the rule for
// world commands run before any level exists.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class ScriptEngine;

// "Not enough parameters specified with '<words>' command" as a script error; words is the command
// word, then a space and the sub-command words for a sub-command ("map goto"). Returns 1, the
// status of a handler that goes on.
int32_t NotEnoughParameters(const std::string& words);

// The level exists but is not built yet: a scene before its level runs.
bool LevelAwaitsBuild();

// While the level exists but is not built yet (a scene before its level), the visual-novel state
// keeps the command with the current script line, to run once the level is built, and the keep
// flag is set. True when the command was kept: the handler then returns 1 at once.
bool DeferUntilLevelBuilt(const std::string& word, const std::vector<std::string>& arguments);

// A world command run before any level was ever started (from the menu script, the console) has
// nothing to act on: it changes nothing and warns "'<word>' needs a running level". Returns 1.
int32_t NeedsRunningLevel(const std::string& word);

using EngineCommandHandler = int32_t (*)(ScriptEngine& engine, std::vector<std::string>& arguments);

// A handler that acts on the engine, under its command word.
struct EngineCommand {
    const char* word;
    EngineCommandHandler handler;
};

// What the table holds for such a handler: the engine's prepared lines find the function in it and
// call it directly.
struct EngineCommandCall {
    ScriptEngine* engine;
    EngineCommandHandler handler;
    int32_t operator()(std::vector<std::string>& arguments) const { return handler(*engine, arguments); }
};

// Enters each handler in the engine's table, bound to the engine.
void RegisterEngineCommands(ScriptEngine& engine, std::initializer_list<EngineCommand> commands);
