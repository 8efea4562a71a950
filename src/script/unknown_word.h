#pragma once
// A line whose first word names no command and that holds no assignment is skipped; a misspelt
// command would otherwise go unnoticed.
#include <string>
#include <vector>

class ScriptEngine;
struct Script;

// True when the engine skips the line without doing anything: no command, no assignment form,
// and none of the lines that are meant to do nothing ("__DUMMY__", "procedure NAME", "{").
bool IsUnknownWord(const ScriptEngine& engine, const std::string& word, const std::vector<std::string>& arguments);

// Logs the unknown word of the script's line at that index, once per line for the script's
// life: a loop script runs its lines every frame.
void ReportUnknownWordOnce(Script& script, std::size_t index, const std::string& word);
