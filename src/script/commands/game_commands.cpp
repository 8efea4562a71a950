/*
 * Binds the words that start a script line, such as "game" or "door", to their handlers through
 * one table handed to the engine at registration.
 */
#include "script/commands/game_commands.h"

#include "script/commands/command_conventions.h"

void RegisterGameCommands(ScriptEngine& engine)
{
    RegisterEngineCommands(engine, {
                                       {"game", CmdGame},
                                       {"settings", CmdSettings},
                                       {"shader", CmdShader},
                                       {"bind", CmdBind},
                                       {"door", CmdDoor},
                                   });
}
