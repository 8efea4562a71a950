/*
 * Fills the command table in two passes: the words of kBuiltinCommandWords first get LeastCommand,
 * then the registrations after that loop put working handlers in its place. RegisterCommand
 * overwrites an existing entry, so the order matters: run last, the loop would turn "weapon",
 * "map" and the rest back into commands that do nothing.
 */
#include "script/script_commands.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/vars/save_database.h"
#include "script/commands/command_conventions.h"
#include "script/commands/entity_command.h"
#include "script/commands/flow_commands.h"
#include "script/commands/game_commands.h"
#include "script/commands/give_take_commands.h"
#include "script/commands/look_commands.h"
#include "script/commands/map_command.h"
#include "script/commands/player_command.h"
#include "script/commands/sequence_command.h"
#include "script/commands/small_commands.h"
#include "script/commands/steam_command.h"
#include "script/commands/tile_command.h"
#include "script/commands/vn_commands.h"
#include "script/weapon_command.h"

void RegisterBuiltinCommands(ScriptEngine& engine)
{
    // The lambda may hold the engine by reference, as the table is a member of that same engine
    // and the engine cannot be copied.
    for (const std::string_view word : kBuiltinCommandWords)
        engine.RegisterCommand(std::string(word), [&engine](std::vector<std::string>& arguments) {
            return LeastCommand(engine, arguments);
        });
    RegisterEngineCommands(engine, {{"weapon", RunWeaponCommand}});
    engine.RegisterCommand("quit", CmdQuit);
    RegisterFlowCommands(engine);
    RegisterVNCommands(engine);
    engine.RegisterCommand("map", [&engine](std::vector<std::string>& arguments) { return CmdMap(engine, arguments); });
    RegisterSmallCommands(engine);
    RegisterEngineCommands(engine, {{"steam", CmdSteam}, {"tile", CmdTile}, {"sequence", CmdSequence}});
    RegisterGameCommands(engine);
    RegisterLookCommands(engine);
    RegisterEngineCommands(engine,
                           {{"player", CmdPlayer}, {"give", CmdGive}, {"take", CmdTake}, {"entity", CmdEntity}});
}

int32_t LeastCommand(ScriptEngine& engine, std::vector<std::string>&)
{
    engine.continueRunning = true;
    return 1;
}

int32_t CmdQuit(std::vector<std::string>&)
{
    // "db." writes wait for the frame's end; a script that writes one and quits keeps it.
    FlushDatabase();
    // The order counts: std::cout may pass its text on to the C stream's buffer, which the fflush
    // after it then empties. _Exit flushes neither.
    std::cout.flush();
    std::fflush(stdout);
    std::_Exit(0);
}
