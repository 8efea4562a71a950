/*
 * Writes the running scene as a block of lines and rebuilds the state from one. Each waiting
 * command gets a line of its own, and the data line holds fourteen words at fixed places, of which
 * loading takes back just two flags. Loading adds to the deferred commands already in the state,
 * so the state has to be reset first.
 */
#include "frontend/save/scene_block.h"

#include "core/text/tokenize.h"
#include "frontend/game_state_vn.h"
#include "frontend/save/save_numbers.h"
#include "script/script_engine.h"

namespace {
// Places in the data line count from 0, the word "data" itself.
constexpr int kTextBoxField = 4;
constexpr int kWorldBehindField = 13;

bool WholeFieldSet(const std::string& word)
{
    return ReadSaveInteger(word).value_or(0) != 0;
}
}  // namespace

std::string SaveSceneBlock(const GameStateVN& scene)
{
    std::string text = "vnstate\n" + scene.currentScene + "\n";
    for (const DeferredCommand& command : scene.deferredCommands) {
        text += "deferred " + command.command + " ";
        for (const std::string& argument : command.arguments)
            text += argument + " ";
        text += "\n";
    }
    // Background, own music (playing, path), text box, text line, colour, typing position, script,
    // hovered and pressed objects, world behind.
    text += "data none 0 none " + SaveFlag(scene.textBoxShown) + " -1 255 255 255 0 " + scene.currentScene
            + " none none " + SaveFlag(scene.worldBehind) + "\nend";
    return text;
}

void LoadSceneBlock(GameStateVN& scene, const std::vector<std::string>& lines)
{
    if (lines.size() < 2 || lines[0] != "vnstate")
        return;
    scene.currentScene = lines[1];
    if (gScriptEngine) {
        gScriptEngine->currentScript = lines[1];
        Script* script = gScriptEngine->FindScript(lines[1]);
        // This points at the script's own variables, not at a copy, and is null when the engine
        // has no such script.
        gScriptEngine->runningLocals = script ? &script->localVariables : nullptr;
    }
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const Tokens words = Tokenize(lines[i], ' ');
        if (words[0] == "deferred") {
            // The writer's final blank leaves an empty last word, which is no argument.
            int count = words.Count();
            if (count > 2 && words[count - 1].empty())
                --count;
            // For "deferred cmd a b " the split gives five words, count drops to 4 and the
            // arguments are a and b. The min keeps the range from starting past its end on a line
            // of one word.
            std::vector<std::string> arguments(words.begin() + std::min(count, 2), words.begin() + count);
            scene.deferredCommands.push_back({words[1], std::move(arguments)});
            scene.deferredCommandLines.push_back(-1);
        } else if (words[0] == "data") {
            scene.textBoxShown = WholeFieldSet(words[kTextBoxField]);
            scene.worldBehind = WholeFieldSet(words[kWorldBehindField]);
        }
    }
}
