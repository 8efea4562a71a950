#include "script/script_engine_stub.h"

ScriptEngine* gScriptEngine = nullptr;
int32_t CurrentScriptLine = 0;

// No script can be loaded yet, so a run simply ends the current one.
void ScriptEngine::Run(const std::string&)
{
    currentScript.clear();
}

int32_t ScriptEngine::Execute(const std::string& command, const std::vector<std::string>& arguments)
{
    executed.push_back({command, arguments, CurrentScriptLine});
    return 1;
}

void ConsoleCommand(const std::string&) {}
