// Least script engine: the fields the frame loop pumps and the game states read.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

class ScriptEngine {
public:
    std::string currentScript;     // empty when no script runs
    bool continueRunning = false;  // a command asked to go on within this frame
    float waitTimer = 0.0f;        // seconds the current script still waits
    bool waitForVideo = false;
    std::unordered_map<std::string, std::string> globalVariables;
    std::map<std::string, std::string> cheatBindings;  // code to script name

    void LoadAllScripts() {}
    void Run(const std::string& name);
};

extern ScriptEngine* gScriptEngine;

void ConsoleCommand(const std::string& line);
