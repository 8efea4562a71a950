#pragma once
// One loaded ".script" file: its cleaned lines with their words and source line numbers, its
// procedures and entry line, and its run state (position, call stack, own variables).
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vars/stamped_table.h"
#include "script/prepared_script_cache.h"

// What a script is loaded for; it decides the lines appended after the file's own and how a run
// goes. Any other value behaves as Other.
enum class ScriptKind : int32_t { Menu = 0, Map = 1, Other = 2, Loop = 3 };

// The name the menu's "Scripts/Menu.script" runs under: its own rules (no index groups) key on it.
inline constexpr const char* kMenuScriptName = "__menu";

// Includes nest at most this deep; a deeper one is skipped with a log line.
inline constexpr int kMaxIncludeDepth = 16;
// One load (its includes counted in) stores at most this many file lines; the closing lines of
// each file are still added, so a cut script ends as its kind asks.
inline constexpr int32_t kMaxScriptLines = 1000000;

struct Script {
    int32_t entryLine = 0;                         // where a run starts: after the last procedure's "end"
    std::vector<int32_t> callStack;                // return positions of "call"
    std::map<std::string, int32_t> procedures;     // name to the index of its "procedure" line
    std::vector<std::string> lines;                // line 0 is always "__DUMMY__"
    std::vector<std::vector<std::string>> tokens;  // the words of lines[i]
    std::vector<int32_t> sourceLines;              // 1-based physical line of lines[i]; 0 for "__DUMMY__"
    int32_t nextLine = 0;                          // index of the next line to run
    VariableTable localVariables;
    std::vector<bool> unknownWordReported;  // by line index: its first word named no command and was logged
    ScriptKind kind = ScriptKind::Other;
    int32_t lineCount = 0;
    // The words of each line split and looked up for running, made at the script's first run and
    // again when the command table changes; derived from the lines, so a copied record makes its own.
    PreparedScriptCache prepared;

    // Reads the file at path (a data path: DataFolder + "Scripts/" + name + ".script") and
    // appends its lines; false, with the record unchanged, when it is missing (an empty pack entry
    // counts as missing, an empty disk file does not). Set the kind first.
    bool Load(const std::string& path);

    // Runs the line at the position through gScriptEngine and moves past it first. 2 when the
    // position was already outside the lines (the engine's current script then ends and the
    // position goes back to 0), else the line's status (1 go on, 0 refused or failed, 2 the
    // command ended the run).
    int32_t Step();
    // The lines a step can run: a record filled by hand may lack words or numbers for its last lines,
    // and those count as past the end.
    size_t RunnableLines() const { return std::min(std::min(lines.size(), tokens.size()), sourceLines.size()); }
    // What Step does at a position past the lines: the engine's current script ends, the position
    // goes back to 0, and 2.
    int32_t EndRun();

    // Stores a variable of this script (the procedure parameters): "db." anywhere in the name
    // goes to the persistent table, else "map." anywhere to the running level's, else "global."
    // anywhere to the game's, else to this script's own.
    void SetVariable(const std::string& name, const std::string& value);
};
