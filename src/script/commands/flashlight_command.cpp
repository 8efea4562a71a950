#include <cmath>
#include <string>

#include "core/vars/numbers.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/look_commands.h"
#include "script/script_engine.h"

namespace {
// A switch is on only for a number whose floor is exactly 1: 1 and 1.5 on, 0.99 and 2 off.
bool SwitchedOn(const std::string& word)
{
    return std::floor(TextToFloat(word)) == 1.0f;
}
}  // namespace

int32_t CmdFlashlight(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty()) {
        ReportScriptError("Invalid 'flashlight' command");
        return 1;
    }
    Player* player = RunningPlayer();
    if (!player)
        return NeedsRunningLevel("flashlight");
    const std::string& word = arguments[0];
    if (word == "state" || word == "lock" || word == "range" || word == "radius") {
        if (arguments.size() < 2)
            return NotEnoughParameters("flashlight " + word);
        if (word == "state")
            player->flashlightOn = SwitchedOn(arguments[1]);
        if (word == "lock")
            player->flashlightLocked = SwitchedOn(arguments[1]);
        if (word == "range" || word == "radius") {
            // Kept in a saved game, which could not hold nan or an infinity.
            const float number = TextToFloat(arguments[1]);
            if (!AllFinite({number}, "flashlight " + word))
                return 0;
            (word == "range" ? player->flashlightRange : player->flashlightRadius) = number;
        }
        return 1;
    }
    // "colour" with fewer than three numbers is no colour line at all.
    if (word == "colour" && arguments.size() >= 4) {
        player->flashlightColour = {TruncatedByte(TextToFloat(arguments[1])), TruncatedByte(TextToFloat(arguments[2])),
                                    TruncatedByte(TextToFloat(arguments[3])), 255};
        return 1;
    }
    ReportScriptError("Unknown 'flashlight' command");
    return 1;
}
