#pragma once
// Named script variables in their four tables: "db." (persistent, in the settings), "map." (the
// running level's), "global." (the script engine's) and the caller's own locals.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vars/stamped_table.h"


// The "[...]" index groups of a text: the text before its first "[", the inside of each group of
// the balanced run that starts there (each "[" right after the previous "]"), and where the text
// after the last group taken starts. Brackets that do not balance give no group; at most
// maxGroups are taken.
struct IndexGroups {
    std::string head;
    std::vector<std::string> groups;
    size_t tail = 0;
};
IndexGroups SplitIndexGroups(const std::string& text, size_t maxGroups);

// The persistent "db." table of the settings; none without settings.
VariableTable* PersistentVariables();
// The running level's "map." table; none while no level is loaded.
VariableTable* LevelVariables();

// Rewrites name[$i][2] as name[<value of i>][2]; a name whose brackets do not balance keeps only
// the text before its first "[", and text after the run of index groups is dropped.
void ResolveVariableIndices(std::string& name, VariableTable* locals);

// The table a resolved name lives in: "db." anywhere, else "map." anywhere while a level runs,
// else "global." anywhere, else the locals (none: the running script's, when one runs).
VariableTable* VariableScope(VariableTable* locals, const std::string& name);

// The value, or "0" for a missing variable or when no table applies.
std::string GetVariable(VariableTable* locals, std::string name);

// Stores the value (nothing when no table applies); a "db." write is in "Saves/db.txt" after the frame.
// Always returns "0".
std::string SetVariable(VariableTable* locals, std::string name, const std::string& value);

bool VariableExists(VariableTable* locals, std::string name);
