#include "script/script_engine_stub.h"

ScriptEngine* gScriptEngine = nullptr;

// No script can be loaded yet, so a run simply ends the current one.
void ScriptEngine::Run(const std::string&)
{
    currentScript.clear();
}

void ConsoleCommand(const std::string&) {}
