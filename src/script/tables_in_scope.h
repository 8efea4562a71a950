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
    const auto differs = [](const void* a, const void* b) {
        return reinterpret_cast<uintptr_t>(a) ^ reinterpret_cast<uintptr_t>(b);
    };
    const VariableTable* readLocals = named || !engine.currentScript.empty() ? engine.runningLocals : nullptr;
    const VariableTable* writeLocals = current ? &current->localVariables : nullptr;
    if ((differs(readLocals, seen.readLocals) | differs(writeLocals, seen.writeLocals)
         | differs(LevelTable(), seen.level) | differs(PersistentTable(), seen.persistent)
         | (TableLayoutStamp() ^ seen.stamp))
        != 0) [[unlikely]]
        NumberQuickTables(state, engine, current, named);
}
