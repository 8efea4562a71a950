// The scene's block of a saved game: written from the running scene, read back onto a reset state.
#include <algorithm>
#include <cstddef>

#include "core/settings/settings.h"
#include "core/pack/data_pack.h"
#include "core/text/saved_text.h"
#include "core/text/tokenize.h"
#include "frontend/game_state_vn.h"
#include "frontend/save/saved_data_path.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/save_words.h"
#include "frontend/vn/vn_controller_lines.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/assets/loaders.h"
#include "media/texture/texture.h"
#include "script/script_engine.h"

namespace {

// The fields of the "data" line, by word number.
enum DataField {
    kBackground = 1,
    kMusicPlaying,
    kMusicPath,
    kTextBox,
    kTextLine,
    kRed,
    kGreen,
    kBlue,
    kTypingPosition,
    kScene,
    kHovered,
    kPressed,
    kWorldBehind,
};

std::string NameOr(const VNObject* object)
{
    return object ? object->name : "none";
}

// The forms of the "data" line's words (save_numbers.h).
constexpr std::string_view kDataLayout = "ttitiiiiifttti";

int64_t Whole(const std::string& word)
{
    return ReadSaveInteger(word).value_or(0);
}

}  // namespace

std::string GameStateVN::SaveState() const
{
    // A scene named "end" would close the block early: the name is quoted then.
    std::string text =
        "vnstate\n" + (currentScene == "end" ? QuoteSavedTextAlways(currentScene) : SaveWord(currentScene)) + "\n";
    for (const auto& [name, path] : images)
        text += "texture " + SaveWord(name) + " " + SaveWord(SavedDataPath(path)) + "\n";
    for (const auto& entry : textures)
        text += "loadedtexture " + SaveWord(entry.first) + "\n";
    for (const auto& object : objects)
        text += object->Save() + "\n";
    for (const DeferredCommand& command : deferredCommands) {
        text += "deferred " + SaveWord(command.command) + " ";
        for (const std::string& argument : command.arguments)
            text += SaveWord(argument) + " ";
        text += "\n";
    }
    const SaveWords data = {"data",
                            backgroundName,
                            SaveFlag(music.Exists() && music.IsPlaying()),
                            music.path.empty() ? "none" : SavedDataPath(music.path),
                            SaveFlag(textBoxShown),
                            SaveNumber(static_cast<float>(textLineIndex)),
                            SaveNumber(textColour.r),
                            SaveNumber(textColour.g),
                            SaveNumber(textColour.b),
                            SaveNumber(typingPosition),
                            currentScene,
                            NameOr(hovered),
                            NameOr(pressed),
                            SaveFlag(worldBehind)};
    return text + JoinSaveWords(data, kDataLayout, "the scene's data line") + "\nend";
}

void GameStateVN::LoadState(const std::vector<std::string>& lines)
{
    if (lines.size() < 2 || lines[0] != "vnstate")
        return;
    const std::string scene = ReadSavedTextLine(lines[1]);
    currentScene = scene;
    if (gScriptEngine) {
        // A scene saved without a script ("none") or with one no longer loaded runs none: naming it
        // would make the load restore the script block into an empty script of that name.
        Script* script = gScriptEngine->FindScript(scene);
        gScriptEngine->currentScript = script ? scene : "";
        gScriptEngine->runningLocals = script ? &script->localVariables : nullptr;
    }
    VNObject* object = nullptr;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::vector<std::string> words = SplitSavedLine(line);
        const std::size_t count = words.size();
        words.resize(std::max<std::size_t>(count, 3));
        const std::string& word = words[0];
        if (word == "texture") {
            images.emplace(words[1], DataPathFromSave(words[2]));
        } else if (word == "loadedtexture") {
            GetTexture(words[1]);
        } else if (word == "object") {
            auto made = std::make_unique<VNObject>();
            if (!made->Load(line))
                continue;
            if (Texture* texture = GetTexture(made->name))
                made->sprite.setTexture(*texture, true);
            object = made.get();
            objects.push_back(std::move(made));
        } else if (word == "controller") {
            if (object)
                AddVNControllerFromLine(*object, line);
        } else if (word == "deferred") {
            // The writer's final blank leaves an empty last word, which is no argument.
            std::size_t arguments = count;
            if (arguments > 2 && words[arguments - 1].empty())
                --arguments;
            std::vector<std::string> argumentWords(
                words.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(arguments, 2)),
                words.begin() + static_cast<std::ptrdiff_t>(arguments));
            // The save keeps no script per command; the scene's issued them.
            deferredCommands.push_back({words[1], std::move(argumentWords), scene});
            deferredCommandLines.push_back(-1);
        } else if (word == "data") {
            LoadDataLine(std::move(words), scene);
        }
    }
}

void GameStateVN::LoadDataLine(std::vector<std::string> words, const std::string& scene)
{
    // The save reader refuses a short line; whatever else calls this reads missing fields as empty.
    if (words.size() <= kWorldBehind)
        words.resize(kWorldBehind + 1);
    backgroundName = words[kBackground];
    const bool ownMusic = words[kMusicPath] != "none";
    const std::string musicPath = ownMusic ? DataPathFromSave(words[kMusicPath]) : words[kMusicPath];
    if (ownMusic) {
        music.Play(musicPath);
        if (Whole(words[kMusicPlaying]) != 0)
            music.Resume();
    }
    music.path = musicPath;
    textBoxShown = Whole(words[kTextBox]) != 0;
    if (textBoxShown) {
        gSettings->vnCursor = true;
        textBoxTexture = LoadTexture(DataFolder + "HUD/TextBox.png");
    }
    textLineIndex = static_cast<int32_t>(Whole(words[kTextLine]));
    if (textLineIndex != -1 && gScriptEngine)
        if (const Script* script = gScriptEngine->FindScript(scene);
            script && textLineIndex >= 0 && static_cast<std::size_t>(textLineIndex) < script->lines.size()) {
            fullText = SceneText(Tokenize(script->lines[static_cast<std::size_t>(textLineIndex)], ' ')[1]);
            typedText = fullText;
        }
    textColour.r = static_cast<uint8_t>(Whole(words[kRed]));
    textColour.g = static_cast<uint8_t>(Whole(words[kGreen]));
    textColour.b = static_cast<uint8_t>(Whole(words[kBlue]));
    typingPosition = ReadSaveFloat(words[kTypingPosition]).value_or(0.0f);
    currentScene = words[kScene];
    if (words[kHovered] != "none")
        hovered = FindObject(words[kHovered]);
    if (words[kPressed] != "none")
        pressed = FindObject(words[kPressed]);
    worldBehind = Whole(words[kWorldBehind]) != 0;
}
