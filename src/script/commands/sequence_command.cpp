/*
 * Replaces the running level's sequence with a named one. The word count, the level's build state,
 * the level itself and the word "start" are tested in that order, so the old sequence is cleared
 * only when a new one is about to load.
 */
#include "script/commands/sequence_command.h"

#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"
#include "world/map.h"

int32_t CmdSequence(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2)
        return NotEnoughParameters("sequence");
    if (DeferUntilLevelBuilt("sequence", arguments))
        return 1;
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("sequence");
    if (arguments[0] != "start")
        return 1;
    level->sequence.Clear();
    level->sequence.Load(arguments[1]);
    level->sequence.Start();
    return 1;
}
