#pragma once
// The variable tables a script line sees, worked out inline: the quick run of a loop script looks
// at them once per run, where a call would cost as much as a line.
#include "core/settings/settings.h"
#include "script/prepared_line.h"
#include "states/game_state.h"
#include "world/map.h"

// The level's table (none while no level is loaded) and the persistent one (none without settings).
inline VariableTable* LevelTable()
{
    return WorldState && WorldState->map ? &WorldState->map->mapVariables : nullptr;
}
inline VariableTable* PersistentTable()
{
    return gSettings ? &gSettings->database : nullptr;
}

// The tables in scope now, the current script's locals taken as current's (none: no script of
// that name); no number given yet. named: a script is current though its name is not written yet
// (a loop script's run).
inline VariableScopeKey TablesInScope(const ScriptEngine& engine, const Script* current, bool named = false)
{
    VariableScopeKey key;
    key.readLocals = named || !engine.currentScript.empty() ? engine.runningLocals : nullptr;
    key.writeLocals = current ? &current->localVariables : nullptr;
    key.level = LevelTable();
    key.persistent = PersistentTable();
    key.globals = &engine.globalVariables;
    key.stamp = TableLayoutStamp();
    return key;
}
