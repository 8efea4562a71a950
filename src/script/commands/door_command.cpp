#include <SFML/System/Vector3.hpp>

#include <string>

#include "core/vars/numbers.h"
#include "entities/door/door.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/game_commands.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {
// The level builder puts a door's closed place at the centre of its cell (z negated); the cell's
// numbers are taken in floats so that no column is too large to compare.
Door* DoorAtCell(Map& level, const std::vector<std::string>& arguments)
{
    const auto centre = [](const std::string& text) { return static_cast<float>(TextToInt(text)) * 64.0f + 32.0f; };
    const sf::Vector3f place(centre(arguments[1]), centre(arguments[3]), -centre(arguments[2]));
    for (const std::unique_ptr<Door>& door : level.doors)
        if (door && door->closedPosition == place)
            return door.get();
    return nullptr;
}
}  // namespace

int32_t CmdDoor(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (DeferUntilLevelBuilt("door", arguments))
        return 1;
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("door");
    if (arguments.size() < 4)
        return NotEnoughParameters("door");
    Door* door = DoorAtCell(*level, arguments);
    if (!door)
        return 1;
    const std::string& word = arguments[0];
    if (word == "open") {
        const bool stayOpen = arguments.size() > 4 && TextToInt(arguments[4]) != 0;
        // A locked door only plays its sound; the command still counts as its last one.
        door->Open();
        door->stayOpen = stayOpen;
        door->lastCommand = 0;
    } else if (word == "close") {
        door->stayOpen = false;
        door->openTimer = 0.1f;
        door->Close();
        door->lastCommand = 1;
    } else if (word == "unlock") {
        door->key = 0;
        door->lastCommand = 2;
    } else if (word == "lock") {
        door->key = 10;  // beyond the three keys a player can hold
        door->lastCommand = 3;
    } else {
        ReportScriptWarning("Unknown 'door' command");
    }
    return 1;
}
