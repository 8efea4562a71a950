#include "entities/build/build_mode_switch.h"
#include "entities/running_level.h"
#include "script/script_engine.h"

void ConsoleCommand(const std::string& line)
{
    Player* player = RunningPlayer();
    if (line == "build" && player)
        SwitchBuildMode(*player);
    else if (line == "build save" && player)
        SaveBuildMode(*player);
}
