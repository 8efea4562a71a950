/*
 * Picks a script variable's table from its name's prefix, then reads or assigns it there under the
 * full name, prefix included. Reads and writes share PrefixTable and differ in the table for plain
 * names: reads take runningLocals while currentScript is set, writes take the locals the caller
 * passes. The read methods all end in FindVariable, while Evaluate works out its text first and
 * then stores it.
 */
#include "core/vars/save_database.h"
#include "script/prepared_line.h"
#include "script/script_engine.h"
#include "script/value_functions.h"

namespace {
bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The table a name's prefix picks ("db.", "map." while a level runs, "global."); `others` for
// any other name.
template <typename Table>
Table* PrefixTable(const std::string& name, Table* globals, Table* others)
{
    if (StartsWith(name, "db."))
        return PersistentVariables();
    // Without a running level a "map." name falls through to `others`, so "map.door" is then
    // looked up among the locals.
    if (StartsWith(name, "map."))
        if (VariableTable* level = LevelVariables())
            return level;
    if (StartsWith(name, "global."))
        return globals;
    return others;
}
}  // namespace

const VariableTable* ReadTableOf(const ScriptEngine& engine, const std::string& name)
{
    const VariableTable* locals = engine.currentScript.empty() ? nullptr : engine.runningLocals;
    return PrefixTable(name, &engine.globalVariables, locals);
}

VariableTable* WriteTableOf(ScriptEngine& engine, const std::string& name, VariableTable* locals)
{
    return PrefixTable(name, &engine.globalVariables, locals);
}

bool ScriptEngine::FindVariable(const std::string& name, std::string& value) const
{
    const VariableTable* table = ReadTableOf(*this, name);
    if (table) {
        const auto found = table->find(name);
        if (found != table->end()) {
            value = found->second;
            return true;
        }
    }
    // A missing variable reads as "0"; only the return value tells it from a stored "0".
    value.assign(1, '0');
    return false;
}

void ScriptEngine::ResolveVariable(const std::string& name, std::string& value) const
{
    FindVariable(name, value);
}

std::string ScriptEngine::GetVariable(const std::string& name) const
{
    std::string value;
    FindVariable(name, value);
    return value;
}

std::string ScriptEngine::ResolveToken(const std::string& word) const
{
    // "$db.gold" gives the value of "db.gold"; a word without the "$" comes back unchanged.
    return !word.empty() && word[0] == '$' ? GetVariable(word.substr(1)) : word;
}

void ScriptEngine::Evaluate(const std::string& name, const std::string& value)
{
    Script* script = FindScript(currentScript);
    VariableTable* locals = script ? &script->localVariables : nullptr;
    std::string text;
    // A lone "$" is too short to name a variable here, so it goes on to the value functions and
    // otherwise stays as text.
    if (value.size() > 1 && value[0] == '$')
        text = ::GetVariable(locals, value.substr(1));
    else if (!EvaluateValueFunction(value, locals, text))
        text = value;

    VariableTable* table = WriteTableOf(*this, name, locals);
    if (!table)
        return;
    (*table)[name] = std::move(text);
    // `table` is not null here, so an absent persistent table cannot match by accident.
    if (table == PersistentVariables())
        NoteDatabaseChanged();
}
