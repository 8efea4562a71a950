/*
 * Ties a key code to a script name in the engine's key bindings, loading the script on first use.
 * Both words are resolved before the binding is entered, so a failure in either leaves the
 * bindings as they were.
 */
#include <string>

#include "script/commands/bound_scripts.h"
#include "script/commands/command_conventions.h"
#include "script/commands/game_commands.h"
#include "script/script_engine.h"

int32_t CmdBind(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2)
        return NotEnoughParameters("bind");
    const int32_t code = KeyCodeOfName(arguments[0]);
    if (code == -1) {
        ReportScriptError("Invalid key name specified with 'bind' command");
        return 1;
    }
    // The key is checked first, so a wrong key name loads no script.
    const std::string name = LoadNamedScript(engine, arguments[1]);
    if (name.empty()) {
        ReportScriptError("Could not find script name specified with 'bind' command");
        return 1;
    }
    engine.keyBindings.emplace(code, name);
    return 1;
}
