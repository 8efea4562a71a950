/*
 * Finds, reads and writes script variables by name. Reading, storing and testing share one path:
 * index groups in the name are resolved first, then VariableScope picks the table from the
 * resolved name, and the full name, prefix included, is the key there. Resolving an index can
 * itself read a variable, so GetVariable and ResolveVariableIndices call each other.
 */
#include "script/variables.h"

#include "core/settings/settings.h"
#include "core/vars/save_database.h"
#include "script/script_engine.h"
#include "script/tables_in_scope.h"
#include "states/game_state.h"
#include "world/map.h"

#include <vector>

namespace {
// Number of index groups: counted up to the first byte after a balanced run of brackets;
// 0 when the brackets seen do not balance.
size_t CountIndexGroups(const std::string& name)
{
    // "a[1][2]+b[3]" stops at "+" with two of each bracket and gives 2; "a[1" ends with one
    // against none and gives 0.
    size_t open = 0;
    size_t close = 0;
    for (char c : name) {
        if (c == '[')
            ++open;
        else if (c == ']')
            ++close;
        else if (open > 0 && open == close)
            break;
    }
    return open == close ? open : 0;
}

}  // namespace

VariableTable* PersistentVariables()
{
    return PersistentTable();
}

VariableTable* LevelVariables()
{
    return LevelTable();
}

IndexGroups SplitIndexGroups(const std::string& text, size_t maxGroups)
{
    IndexGroups parts;
    const size_t firstOpen = text.find('[');
    if (firstOpen == std::string::npos) {
        parts.head = text;
        parts.tail = text.size();
        return parts;
    }
    parts.head = text.substr(0, firstOpen);
    parts.tail = firstOpen;
    const size_t count = CountIndexGroups(text);
    size_t start = firstOpen + 1;
    for (size_t i = 0; i < count && i < maxGroups && start <= text.size(); ++i) {
        // A group ends at the nearest "]", so brackets inside brackets are not nested: "a[b[1]]"
        // counts 2 but yields the single group "b[1".
        const size_t end = text.find(']', start);
        if (end == std::string::npos)
            break;
        parts.groups.push_back(text.substr(start, end - start));
        parts.tail = end + 1;
        start = end + 2;  // past "]" and the next group's "["
    }
    return parts;
}

void ResolveVariableIndices(std::string& name, VariableTable* locals)
{
    if (name.find('[') == std::string::npos)
        return;
    IndexGroups parts = SplitIndexGroups(name, std::string::npos);
    std::string resolved = std::move(parts.head);
    for (std::string& index : parts.groups) {
        // With i holding 3, name[$i] becomes name[3]; a missing i reads as "0" and gives name[0].
        if (!index.empty() && index[0] == '$')
            index = GetVariable(locals, index.substr(1));
        resolved += "[" + index + "]";
    }
    name = std::move(resolved);
}

VariableTable* VariableScope(VariableTable* locals, const std::string& name)
{
    // The prefix is looked for anywhere in the name, index text included, so the order of these
    // tests decides when a name holds more than one. A "map." name with no level running falls
    // through to the tests below.
    if (name.find("db.") != std::string::npos)
        return PersistentVariables();
    if (name.find("map.") != std::string::npos)
        if (VariableTable* level = LevelVariables())
            return level;
    if (name.find("global.") != std::string::npos)
        return gScriptEngine ? &gScriptEngine->globalVariables : nullptr;
    if (!locals && gScriptEngine && !gScriptEngine->currentScript.empty())
        return gScriptEngine->runningLocals;
    return locals;
}

std::string GetVariable(VariableTable* locals, std::string name)
{
    // The name is the function's own copy, so the caller's text keeps its "$" indices.
    ResolveVariableIndices(name, locals);
    const VariableTable* table = VariableScope(locals, name);
    if (!table)
        return "0";
    const auto found = table->find(name);
    return found == table->end() ? "0" : found->second;
}

std::string SetVariable(VariableTable* locals, std::string name, const std::string& value)
{
    ResolveVariableIndices(name, locals);
    VariableTable* table = VariableScope(locals, name);
    if (!table)
        return "0";
    (*table)[name] = value;
    // Comparing tables rather than prefixes marks the database for exactly the writes that landed
    // in it.
    if (table == PersistentVariables())
        NoteDatabaseChanged();
    return "0";
}

// Tells a missing variable from one that stores "0", which GetVariable cannot.
bool VariableExists(VariableTable* locals, std::string name)
{
    ResolveVariableIndices(name, locals);
    const VariableTable* table = VariableScope(locals, name);
    return table && table->count(name) > 0;
}
