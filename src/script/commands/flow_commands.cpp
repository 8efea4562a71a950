/*
 * Supplies the commands that steer a script's run and enters them in the engine's table. Handlers
 * steer through two things: the engine's keep flag, which lets the run go on or stops it, and the
 * script's next line.
 */
#include "script/commands/flow_commands.h"

#include <iostream>

#include "script/commands/command_conventions.h"
#include "script/script_engine.h"

int32_t CmdPrint(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    std::cout << (arguments.empty() ? std::string() : arguments[0]) << '\n' << std::flush;
    return 1;
}

int32_t CmdPause(ScriptEngine& engine, std::vector<std::string>&)
{
    engine.continueRunning = false;
    return 1;
}

int32_t CmdHalt(ScriptEngine& engine, std::vector<std::string>&)
{
    Script* script = engine.FindScript(engine.currentScript);
    // A loop script is not held: its next line and the keep flag stay untouched.
    if (!script || script->kind == ScriptKind::Loop)
        return 1;
    // The next line is already past the "halt", so stepping back, say from 8 to 7, makes the
    // script meet the same "halt" again when it resumes.
    if (script->nextLine > 0)
        --script->nextLine;
    engine.continueRunning = false;
    return 1;
}

void RegisterFlowCommands(ScriptEngine& engine)
{
    RegisterEngineCommands(engine, {{"print", CmdPrint},
                                    {"call", CmdCall},
                                    {"end", CmdEnd},
                                    {"pause", CmdPause},
                                    {"halt", CmdHalt},
                                    {"if", CmdIf},
                                    {"}", CmdCloseBrace}});
}
