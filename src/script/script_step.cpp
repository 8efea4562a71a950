#include <algorithm>

#include "core/vars/save_database.h"
#include "script/script_engine.h"
#include "script/unknown_word.h"

int32_t Script::Step()
{
    // A record filled by hand may lack words or numbers for its last lines: those count as past
    // the end.
    const size_t runnable = std::min({lines.size(), tokens.size(), sourceLines.size()});
    if (nextLine < 0 || static_cast<size_t>(nextLine) >= runnable || !gScriptEngine) {
        if (gScriptEngine) {
            gScriptEngine->currentScript.clear();
            gScriptEngine->runningLocals = nullptr;
        }
        nextLine = 0;
        return 2;
    }
    const size_t index = static_cast<size_t>(nextLine);
    const std::vector<std::string>& words = tokens[index];
    CurrentScriptLine = sourceLines[index];
    ++nextLine;
    // The line may change this record (a load, a save's restore), so its words go by copy.
    const std::string word = words.empty() ? std::string() : words[0];
    std::vector<std::string> arguments(words.size() > 1 ? words.begin() + 1 : words.end(), words.end());
    if (IsUnknownWord(*gScriptEngine, word, arguments))
        ReportUnknownWordOnce(*this, index, word);
    const int32_t status = gScriptEngine->Execute(word, std::move(arguments));
    CurrentScriptLine = -1;
    return status;
}

void Script::SetVariable(const std::string& name, const std::string& value)
{
    VariableTable* table = VariableScope(&localVariables, name);
    if (!table)
        return;
    (*table)[name] = value;
    if (table == PersistentVariables())
        SaveDatabase();
}
