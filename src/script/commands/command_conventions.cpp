/*
 * Holds the checks and reports command handlers share, and enters handlers in the engine's table.
 * A world command first tries to defer itself, then looks for a running level.
 */
#include "script/commands/command_conventions.h"

#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

int32_t NotEnoughParameters(const std::string& words)
{
    ReportScriptError("Not enough parameters specified with '" + words + "' command");
    return 1;
}

bool LevelAwaitsBuild()
{
    const Map* level = RunningLevel();
    // The visual-novel state must exist too, since it is what keeps the deferred command.
    return level && !level->built && VNState;
}

bool DeferUntilLevelBuilt(const std::string& word, const std::vector<std::string>& arguments)
{
    if (!LevelAwaitsBuild())
        return false;
    VNState->DeferCommand(word, arguments);
    if (gScriptEngine)
        gScriptEngine->continueRunning = true;
    return true;
}

int32_t NeedsRunningLevel(const std::string& word)
{
    ReportScriptWarning("'" + word + "' needs a running level");
    return 1;
}

void RegisterEngineCommands(ScriptEngine& engine, std::initializer_list<EngineCommand> commands)
{
    // Each entry stores the engine's address, so the engine must stay in place while its table is
    // used.
    for (const EngineCommand& command : commands)
        engine.RegisterCommand(command.word, EngineCommandCall{&engine, command.handler});
}
