#include "core/vars/save_database.h"
#include "script/prepared_line.h"
#include "script/script_engine.h"

int32_t Script::Step()
{
    const size_t runnable = RunnableLines();
    // A position below 0 reads as a size beyond every line.
    if (static_cast<size_t>(static_cast<uint32_t>(nextLine)) >= runnable || !gScriptEngine)
        return EndRun();
    const auto index = static_cast<size_t>(nextLine);
    CurrentScriptLine = sourceLines[index];
    ++nextLine;
    // The line may replace this record (a load, a save's restore): nothing of it is used afterwards.
    const int32_t status = PreparedLineRunner::Run(*gScriptEngine, *this, index);
    CurrentScriptLine = -1;
    return status;
}

int32_t Script::EndRun()
{
    if (gScriptEngine) {
        gScriptEngine->currentScript.clear();
        gScriptEngine->runningLocals = nullptr;
    }
    nextLine = 0;
    return 2;
}

void Script::SetVariable(const std::string& name, const std::string& value)
{
    VariableTable* table = VariableScope(&localVariables, name);
    if (!table)
        return;
    (*table)[name] = value;
    if (table == PersistentVariables())
        NoteDatabaseChanged();
}
