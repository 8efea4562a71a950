/*
 * Implements procedure calls inside the current script: "call" pushes the script's next line on
 * its call stack and jumps to the procedure, and "end" pops that line and resumes there. Nested
 * calls therefore return in reverse order.
 */
#include "script/commands/command_conventions.h"
#include "script/commands/flow_commands.h"
#include "script/script_engine.h"

int32_t CmdCall(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("procedure");
    Script* script = engine.FindScript(engine.currentScript);
    // Without a script the iterator is only a placeholder; the test below checks the script first
    // and never compares it.
    const auto procedure = script ? script->procedures.find(arguments[0]) : std::map<std::string, int32_t>::iterator();
    if (!script || procedure == script->procedures.end())
        return ReportScriptWarning("Could not find procedure name specified with 'call' command: '" + arguments[0]
                                   + "'");
    // Tested before the push, so a refused call leaves both the stack and the next line alone.
    if (script->callStack.size() >= kDeepestCallStack)
        return ReportScriptError("Procedures nested deeper than " + std::to_string(kDeepestCallStack)
                                 + " calls; the 'call' is skipped");
    script->callStack.push_back(script->nextLine);
    script->nextLine = procedure->second;
    // Plain locals: a shorter call leaves the higher-numbered ones as they were.
    for (size_t i = 1; i < arguments.size(); ++i)
        script->SetVariable("_parameter" + std::to_string(i), arguments[i]);
    return 1;
}

int32_t CmdEnd(ScriptEngine& engine, std::vector<std::string>&)
{
    engine.continueRunning = true;
    Script* script = engine.FindScript(engine.currentScript);
    // An "end" outside a call does nothing and the script goes on.
    if (!script || script->callStack.empty())
        return 1;
    script->nextLine = script->callStack.back();
    script->callStack.pop_back();
    return 1;
}
