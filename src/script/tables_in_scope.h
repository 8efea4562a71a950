#pragma once
// The variable tables a script line sees, worked out inline: the quick run of a loop script looks
// at them once per run, where a call would cost as much as a line.
#include <cstdint>
#include <type_traits>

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

// The locals reads see (none while no script is current; named: a script is current though its
// name is not written yet, as in a loop script's run) and those writes see (the current script's).
inline const VariableTable* ReadLocals(const ScriptEngine& engine, bool named)
{
    return named || !engine.currentScript.empty() ? engine.runningLocals : nullptr;
}
inline const VariableTable* WriteLocals(const Script* current)
{
    return current ? &current->localVariables : nullptr;
}

// The tables in scope now, the current script's locals taken as current's (none: no script of
// that name); no number given yet.
inline VariableScopeKey TablesInScope(const ScriptEngine& engine, const Script* current, bool named = false)
{
    VariableScopeKey key;
    key.readLocals = ReadLocals(engine, named);
    key.writeLocals = WriteLocals(current);
    key.level = LevelTable();
    key.persistent = PersistentTable();
    key.globals = &engine.globalVariables;
    key.stamp = TableLayoutStamp();
    return key;
}

// The quick run's tables (ScriptRunState::quickWrite, quickRead) seen as they are now: each is
// compared where it lives, without the key made first, and numbered again only when one moved. The
// engine's own table is not compared: the run state belongs to one engine, which cannot be moved.
[[gnu::noinline]] inline void NumberQuickTables(ScriptRunState& state, const ScriptEngine& engine,
                                                const Script* current, bool named)
{
    state.NumberQuickScope(TablesInScope(engine, current, named));
}
static_assert(!std::is_move_constructible_v<ScriptEngine> && !std::is_copy_constructible_v<ScriptEngine>);
[[gnu::always_inline]] inline void SeeQuickTables(ScriptRunState& state, const ScriptEngine& engine,
                                                  const Script* current, bool named)
{
    const VariableScopeKey& seen = state.quickWrite;
    if ((AddressesDiffer(ReadLocals(engine, named), seen.readLocals)
         | AddressesDiffer(WriteLocals(current), seen.writeLocals) | AddressesDiffer(LevelTable(), seen.level)
         | AddressesDiffer(PersistentTable(), seen.persistent) | (TableLayoutStamp() ^ seen.stamp))
        != 0) [[unlikely]]
        NumberQuickTables(state, engine, current, named);
}
