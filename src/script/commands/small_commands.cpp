/*
 * Binds cheat codes to scripts, drops key bindings and switches a few display and scene options.
 * The handlers write straight into the engine's tables or into the global settings, resources or
 * visual-novel state, and skip the write while that global is null. RegisterSmallCommands ties the
 * script words to the handlers and must run before a script can use them.
 */
#include "script/commands/small_commands.h"

#include <cmath>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "media/assets/loaders.h"
#include "script/commands/bound_scripts.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"
#include "states/game_state.h"

namespace {
// Makes the report itself, so a caller only has to return on true. After false, arguments[0]
// exists and may be read.
bool NoParameters(const std::vector<std::string>& arguments, const std::string& word)
{
    if (!arguments.empty())
        return false;
    ReportScriptError("No parameters specified with '" + word + "' command");
    return true;
}
}  // namespace

int32_t CmdCheat(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2) {
        ReportScriptError("Not enough parameters specified with 'cheat' command");
        return 1;
    }
    const std::string& code = arguments[0];
    const std::string name = LoadNamedScript(engine, arguments[1]);
    if (name.empty())
        return 1;
    // The code is kept exactly as the script wrote it. A later "cheat" with the same code replaces
    // the script it points to.
    engine.cheatBindings[code] = name;
    return 1;
}

int32_t CmdUnbind(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (NoParameters(arguments, "unbind"))
        return 1;
    const int32_t code = KeyCodeOfName(arguments[0]);
    // A name that is no key comes back as -1 and stops here. Erasing a key that has no binding
    // changes nothing and is not reported.
    if (code == -1) {
        ReportScriptError("Invalid keyname specified with 'unbind' command");
        return 1;
    }
    engine.keyBindings.erase(code);
    return 1;
}

int32_t CmdCursor(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (NoParameters(arguments, "cursor"))
        return 1;
    // Flooring comes before the comparison with 0: "0.5" becomes 0 and hides the pointer, while
    // "-0.5" becomes -1 and shows it.
    const float shown = std::floor(TextToFloat(arguments[0]));
    if (gSettings)
        gSettings->vnCursor = shown != 0.0f;
    return 1;
}

int32_t CmdCrosshair(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (NoParameters(arguments, "crosshair"))
        return 1;
    const std::string path = arguments[0] == "default" ? DataFolder + "HUD/Crosshair.png" : arguments[0];
    // The load sits inside the test, so no picture is read while there is no store to keep it.
    if (gGameResources)
        gGameResources->crosshair = LoadTexture(path);
    return 1;
}

int32_t CmdKeepTrigger(ScriptEngine& engine, std::vector<std::string>&)
{
    // The flag is set on the visual-novel state whenever it exists, whether or not it is the
    // current state.
    if (VNState)
        VNState->keepTrigger = true;
    engine.continueRunning = true;
    return 1;
}

int32_t CmdPreload(ScriptEngine& engine, std::vector<std::string>&)
{
    engine.continueRunning = true;
    return 1;
}

void RegisterSmallCommands(ScriptEngine& engine)
{
    RegisterEngineCommands(engine, {{"cheat", CmdCheat},
                                    {"unbind", CmdUnbind},
                                    {"preload", CmdPreload},
                                    {"cursor", CmdCursor},
                                    {"crosshair", CmdCrosshair},
                                    {"keeptrigger", CmdKeepTrigger}});
}
