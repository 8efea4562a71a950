/*
 * Turns a script line into calls of the Steam wrapper. CmdSteam makes sure of three words and
 * branches on the first; Achievement and Stat then take the action and the name from the next two.
 * An answer goes back to the script as text through the engine's Evaluate.
 */
#include "script/commands/steam_command.h"

#include "core/steam/steam.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"

namespace {
// Relies on the caller's test for three words, as the action and the name are read without another
// one. Only "check" needs a fourth, the variable, so that count is tested inside its branch; the
// variable becomes 1 or 0.
void Achievement(ScriptEngine& engine, const std::vector<std::string>& arguments)
{
    const std::string& action = arguments[1];
    const std::string& name = arguments[2];
    if (action == "unlock") {
        UnlockAchievement(name);
    } else if (action == "lock") {
        LockAchievement(name);
    } else if (action == "check") {
        if (arguments.size() < 4)
            NotEnoughParameters("steam achievement check");
        else
            engine.Evaluate(arguments[3], FloatToText(CheckAchievement(name) ? 1.0f : 0.0f, 10));
    } else {
        ReportScriptError("Unknown 'steam achievement' command");
    }
}

void Stat(ScriptEngine& engine, const std::vector<std::string>& arguments)
{
    // Each action here needs a fourth word, either a value or a variable, so one test before the
    // branches covers them. The status of NotEnoughParameters is dropped, since only its report is
    // wanted.
    if (arguments.size() < 4) {
        NotEnoughParameters("steam stat");
        return;
    }
    const std::string& action = arguments[1];
    const std::string& name = arguments[2];
    if (action == "set") {
        SetStat(name, TextToFloat(arguments[3]));
    } else if (action == "check") {
        engine.Evaluate(arguments[3], FloatToText(GetStat(name), 10));
    } else if (action == "increment") {
        // The new value is worked out here from the one just read: a stat at 5 with "increment
        // NAME -2" is set to 3.
        const float now = GetStat(name);
        SetStat(name, now + TextToFloat(arguments[3]));
    } else {
        ReportScriptError("Unknown 'steam stat' command");
    }
}
}  // namespace

int32_t CmdSteam(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    // The count is tested before the kind, so "steam screenshot" without two further words is
    // refused too.
    if (arguments.size() < 3)
        return NotEnoughParameters("steam");
    const std::string& kind = arguments[0];
    if (kind == "achievement") {
        Achievement(engine, arguments);
    } else if (kind == "stat") {
        Stat(engine, arguments);
    } else if (kind == "screenshot") {
        // A screenshot that cannot be taken is written to the log and not reported as a script
        // error.
        if (SteamLoaded && SteamInitialised)
            TriggerSteamScreenshot();
        else
            Log("Failed to take screenshot, as steam isn't loaded!  Make sure steam_api.dll and steam_appid.txt are "
                "in your game's folder!\n");
    } else {
        ReportScriptError("Unknown 'steam' command");
    }
    return 1;
}
