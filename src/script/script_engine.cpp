/*
 * Owns the command table and runs single lines through it. Construction stamps the table,
 * registers the built-in words and hooks script error reports into number reading; Execute then
 * looks a word up, expands its arguments and calls the handler, or treats the line as an
 * assignment when the table has no such word. Each registration takes a new stamp from a counter
 * shared by all engines, so lookups made against an earlier table can be told from current ones.
 */
#include "script/script_engine.h"

#include <atomic>

#include "core/vars/numbers.h"
#include "script/prepared_line.h"
#include "script/script_commands.h"

ScriptEngine* gScriptEngine = nullptr;
int32_t CurrentScriptLine = -1;

namespace {
// The conversion error names only the text; a game maker needs the script line it stood in.
void ReportNumberErrorLine(std::string_view text)
{
    if (CurrentScriptLine != -1)
        ReportScriptError("'" + std::string(text) + "' is not a number; 0 is used");
}
std::atomic<uint64_t> gCommandTablesMade{0};
}  // namespace

ScriptEngine::ScriptEngine() : runState_(std::make_unique<ScriptRunState>())
{
    runState_->commandTable = gCommandTablesMade.fetch_add(1, std::memory_order_relaxed) + 1;
    RegisterBuiltinCommands(*this);
    SetNumberErrorFollower(ReportNumberErrorLine);
}

// Defined here because unique_ptr needs the complete ScriptRunState to delete it, and the header
// only declares that type.
ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::RegisterCommand(const std::string& word, CommandHandler handler)
{
    commands[word] = std::move(handler);
    // Prepared lines looked their words up in the table as it was.
    runState_->commandTable = gCommandTablesMade.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t ScriptEngine::Execute(const std::string& word, std::vector<std::string> arguments)
{
    try {
        const auto command = commands.find(word);
        if (command == commands.end()) {
            RunAssignment(word, arguments);
            continueRunning = true;
            return 1;
        }
        ExpandArguments(arguments);
        const int32_t status = command->second(arguments);
        continueRunning = continueRunning || autoContinue;
        return status;
    } catch (...) {
        // Expansion works in place, so the report shows arguments with their values already filled
        // in, as far as expansion got.
        ReportCriticalError(word, arguments);
        return 0;
    }
}

Script* ScriptEngine::FindScript(const std::string& name)
{
    return PreparedLineRunner::Find(*this, name);
}

void ScriptEngine::RewindScripts()
{
    for (auto& [name, script] : scripts)
        script.nextLine = 0;
}

void ScriptEngine::ClearLocalVariables()
{
    for (auto& [name, script] : scripts)
        script.localVariables.clear();
}
