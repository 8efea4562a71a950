/*
 * A small engine that records what it is asked to do instead of interpreting scripts. Run and
 * Execute append to lists in call order, and only "weapon" reaches a real handler; the loaded
 * scripts serve for name checks and for resetting their positions and locals.
 */
#include "script/script_engine_stub.h"

#include "entities/build/build_mode_switch.h"
#include "entities/running_level.h"
#include "script/weapon_command.h"

ScriptEngine* gScriptEngine = nullptr;
int32_t CurrentScriptLine = 0;

// No script has lines yet, so a run ends at once.
bool ScriptEngine::Run(const std::string& name)
{
    runs.push_back(name);
    currentScript.clear();
    return HasScript(name);
}

int32_t ScriptEngine::Execute(const std::string& command, const std::vector<std::string>& arguments)
{
    // Recorded before the command runs, so a call made from inside the handler would come after it
    // in the list.
    executed.push_back({command, arguments, CurrentScriptLine});
    if (command == "weapon")
        return RunWeaponCommand(arguments);
    return 1;
}

void ScriptEngine::RewindScripts()
{
    for (auto& [name, script] : scripts)
        script.nextLine = 0;
}

void ScriptEngine::ClearLocalVariables()
{
    for (auto& [name, script] : scripts)
        script.localVariables.clear();
}

void ConsoleCommand(const std::string& line)
{
    Player* player = RunningPlayer();
    if (line == "build" && player)
        SwitchBuildMode(*player);
    else if (line == "build save" && player)
        SaveBuildMode(*player);
}
