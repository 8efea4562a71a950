/*
 * The wrappers registered with the engine hold a pointer to the recorder, so it must outlive any
 * later run of those commands.
 */
#include "support/command_recorder.h"

CommandRecorder::CommandRecorder(ScriptEngine& engine, const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        const auto found = engine.commands.find(word);
        // Copied, since registering the word replaces this entry.
        CommandHandler own = found == engine.commands.end() ? CommandHandler() : found->second;
        engine.RegisterCommand(word, [this, word, own](std::vector<std::string>& arguments) {
            executed.push_back({word, arguments, CurrentScriptLine});
            return own ? own(arguments) : 1;
        });
    }
}
