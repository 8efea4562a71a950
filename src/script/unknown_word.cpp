/*
 * Decides whether a line's first word is an unknown command and reports such a line once per
 * script record. The two functions do not call each other; the reported flags live in the Script,
 * one for each line index.
 */
#include "script/unknown_word.h"

#include <algorithm>

#include "script/script_engine.h"

namespace {
bool HoldsAssignment(const std::string& word, const std::vector<std::string>& arguments)
{
    if (word.find("++") != std::string::npos || word.find("--") != std::string::npos)
        return true;
    const auto holdsEquals = [](const std::string& text) { return text.find('=') != std::string::npos; };
    // The "=" may stand in any word, so both "x=5" and "x = 5" count as assignments.
    return holdsEquals(word) || std::any_of(arguments.begin(), arguments.end(), holdsEquals);
}
}  // namespace

bool IsUnknownWord(const ScriptEngine& engine, const std::string& word, const std::vector<std::string>& arguments)
{
    if (word.empty() || word == "__DUMMY__" || word == "procedure" || word == "{")
        return false;
    return engine.commands.count(word) == 0 && !HoldsAssignment(word, arguments);
}

void ReportUnknownWordOnce(Script& script, std::size_t index, const std::string& word)
{
    // Grows to the full line count at once, or to index + 1 if that is larger: with 10 lines,
    // index 3 gives 10 flags and index 12 gives 13.
    if (script.unknownWordReported.size() <= index)
        script.unknownWordReported.resize(script.lines.size() > index ? script.lines.size() : index + 1);
    if (script.unknownWordReported[index])
        return;
    script.unknownWordReported[index] = true;
    ReportScriptError("Unknown command '" + word + "'; the line is skipped");
}
