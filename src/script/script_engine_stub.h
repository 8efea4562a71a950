// Least script engine: the fields the frame loop pumps and the game states read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// One command handed to ScriptEngine::Execute, with the script line it was reported under.
struct ExecutedCommand {
    std::string command;
    std::vector<std::string> arguments;
    int32_t line = 0;

    bool operator==(const ExecutedCommand&) const = default;
};

// One loaded script: where its next run goes on and its own variables.
struct Script {
    int32_t nextLine = 0;
    std::unordered_map<std::string, std::string> localVariables;
};

class ScriptEngine {
public:
    std::string currentScript;     // empty when no script runs
    bool continueRunning = false;  // a command asked to go on within this frame
    float waitTimer = 0.0f;        // seconds the current script still waits
    bool waitForVideo = false;
    std::unordered_map<std::string, std::string> globalVariables;
    std::map<std::string, std::string> cheatBindings;  // code to script name
    std::map<std::string, Script> scripts;             // every loaded script by name
    bool levelScriptFinished = false;
    bool skipLevelUpdate = false;  // a saved game was just loaded: the level waits one frame

    // Until the command table exists only "weapon" runs; each call is kept in `executed`, in
    // call order, with CurrentScriptLine at the call. Runs and key-binding passes are counted
    // the same way.
    std::vector<ExecutedCommand> executed;
    std::vector<std::string> runs;  // names asked to run, in call order
    int32_t bindingUpdates = 0;

    void LoadAllScripts() {}
    // False when no script of that name is loaded.
    bool Run(const std::string& name);
    // Status: 2 when the command ended the running script, 0 for a refusal, else 1.
    int32_t Execute(const std::string& command, const std::vector<std::string>& arguments);
    bool HasScript(const std::string& name) const { return scripts.count(name) != 0; }
    // Every loaded script starts again at its first line.
    void RewindScripts();
    void ClearLocalVariables();
    // Scripts bound to keys pressed in this frame, then the level's loop script.
    void UpdateBindings() { ++bindingUpdates; }
};

// The script line that script errors and warnings name.
extern int32_t CurrentScriptLine;

extern ScriptEngine* gScriptEngine;

void ConsoleCommand(const std::string& line);
