#include <algorithm>
#include <array>
#include <string_view>

#include <cmath>

#include "core/math/saturating_int.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/save_words.h"
#include "script/script_engine.h"

namespace {
// The commands whose effects live in the level, which a level load throws away.
constexpr std::array<std::string_view, 8> kReplayedCommands = {"entity",   "shader", "player", "door",
                                                               "sequence", "take",   "give",   "light"};

// A line of a word and a number, the number through the save's writer, which keeps it finite.
std::string NumberLine(const std::string& word, float value)
{
    return JoinSaveWords({word, SaveNumber(value)}, "tf", "the script's " + word + " line") + "\n";
}

// Position numbers are whole: the largest whole number not above the saved one.
int32_t SavedPosition(const std::string& word)
{
    return SaturatingInt32(std::floor(ReadSaveFloat(word).value_or(0.0f)));
}
}  // namespace

std::string ScriptEngine::SaveState(const Script& script) const
{
    std::string text = "scriptstate\n" + NumberLine("index", static_cast<float>(script.nextLine));
    for (const int32_t position : script.callStack)
        text += NumberLine("return", static_cast<float>(position));
    std::vector<const std::pair<const std::string, std::string>*> locals;
    locals.reserve(script.localVariables.size());
    for (const auto& entry : script.localVariables)
        locals.push_back(&entry);
    std::sort(locals.begin(), locals.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* local : locals)
        text += "variable " + QuoteSavedText(local->first) + " " + QuoteSavedText(local->second) + "\n";
    if (continueRunning)
        text += "keep\n";
    if (autoContinue)
        text += "auto\n";
    text += NumberLine("timeout", waitTimer) + "end";
    return text;
}

void ScriptEngine::LoadState(Script& script, const std::vector<std::string>& lines)
{
    continueRunning = false;
    autoContinue = false;
    // A level load rewinds positions, not stacks: returns left from before would send an "end"
    // back into the old game's procedures.
    script.callStack.clear();
    for (const std::string& line : lines) {
        std::vector<std::string> words = SplitSavedLine(line);
        words.resize(std::max<std::size_t>(words.size(), 3));
        const std::string& word = words[0];
        if (word == "index") {
            script.nextLine = SavedPosition(words[1]);
        } else if (word == "return") {
            if (script.callStack.size() < kDeepestCallStack)
                script.callStack.push_back(SavedPosition(words[1]));
        } else if (word == "variable") {
            script.localVariables[words[1]] = words[2];
        } else if (word == "keep") {
            continueRunning = true;
        } else if (word == "auto") {
            autoContinue = true;
        } else if (word == "timeout") {
            waitTimer = ReadSaveFloat(words[1]).value_or(0.0f);
        }
    }
}

void ScriptEngine::ReplayCommands(const Script& script)
{
    const size_t last = std::min({script.lines.size(), script.tokens.size(), script.sourceLines.size()});
    for (size_t i = static_cast<size_t>(std::max(script.entryLine, 0)); i < last; ++i) {
        const std::vector<std::string>& words = script.tokens[i];
        if (words.empty()
            || std::find(kReplayedCommands.begin(), kReplayedCommands.end(), words[0]) == kReplayedCommands.end())
            continue;
        CurrentScriptLine = script.sourceLines[i];
        // A replayed command may reload scripts, so its words go by copy.
        const std::string word = words[0];
        Execute(word, std::vector<std::string>(words.begin() + 1, words.end()));
        CurrentScriptLine = -1;
    }
}
