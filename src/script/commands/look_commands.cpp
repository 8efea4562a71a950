/*
 * Hands the engine one table that pairs six script words with their handlers, so that a line such
 * as "fog distance 500" can be dispatched to CmdFog by its first word.
 */
#include "script/commands/look_commands.h"

#include "script/commands/command_conventions.h"

void RegisterLookCommands(ScriptEngine& engine)
{
    RegisterEngineCommands(engine, {
                                       {"light", CmdLight},
                                       {"gravity", CmdGravity},
                                       {"fog", CmdFog},
                                       {"skybox", CmdSkybox},
                                       {"flashlight", CmdFlashlight},
                                       {"hud", CmdHud},
                                   });
}
