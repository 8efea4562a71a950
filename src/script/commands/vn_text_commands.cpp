// "vn", "text", "font", "auto", "timeout" and "status".
#include <SFML/Graphics/Text.hpp>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/running_level.h"
#include "frontend/display_text.h"
#include "frontend/game_state_vn.h"
#include "media/assets/loaders.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/vn_commands.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {
// Words of the command's own error when its one argument is missing.
int32_t NoParameters(const char* word)
{
    ReportScriptError(std::string("No parameters specified with '") + word + "' command");
    return 1;
}
}  // namespace

int32_t CmdVn(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("vne");
    const std::string shown = RemoveCR(arguments[0]);
    if (!InVNState())
        return 0;
    GameStateVN& scene = *VNState;
    const int32_t n = TextToInt(shown);
    if (n == 1 && !scene.textBoxShown && gRenderer)
        gRenderer->input.CenterMouse();
    scene.textBoxShown = n != 0;
    // One copy for the game's whole run: the picture does not change.
    if (!scene.textBoxTexture)
        scene.textBoxTexture = LoadTexture(DataFolder + "HUD/TextBox.png");
    gSettings->vnCursor = true;
    return 1;
}

int32_t CmdText(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    if (!InVNState())
        return 0;
    if (arguments.empty())
        return NoParameters("auto");
    // The colour and the typing speed, which moves the typing position a save keeps.
    std::vector<float> numbers;
    for (std::size_t i = 1; arguments.size() >= 4 && i < arguments.size() && i < 5; ++i)
        numbers.push_back(TextToFloat(arguments[i]));
    if (!AllFinite(numbers, "text")) {
        engine.continueRunning = true;  // no text to wait for
        return 0;
    }
    GameStateVN& scene = *VNState;
    scene.typedText.clear();
    scene.fullText = scene.SceneText(RemoveCR(arguments[0]));
    if (numbers.size() >= 3)
        scene.textColour = sf::Color(FlooredByte(numbers[0]), FlooredByte(numbers[1]), FlooredByte(numbers[2]), 255);
    scene.typingSpeed = numbers.size() == 4 ? numbers[3] : 80.0f;
    scene.typingPosition = 0.0f;
    // From outside a script (the console) there is no line to remember: the lookup throws, which
    // the engine reports as a critical error, the text already set.
    const Script& script = engine.scripts.at(engine.currentScript);
    scene.textLineIndex = script.nextLine - 1;
    engine.continueRunning = false;
    gSettings->vnCursor = true;
    return 1;
}

int32_t CmdFont(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NoParameters("font");
    if (gGameResources)
        gGameResources->cutsceneText.setCharacterSize(CharacterSizeOf(TextToFloat(arguments[0])));
    return 1;
}

int32_t CmdAuto(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NoParameters("auto");
    engine.autoContinue = TextToInt(arguments[0]) != 0;
    return 1;
}

int32_t CmdTimeout(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NoParameters("timeout");
    if (arguments[0] == "video") {
        // Only a playing clip ends the wait: without one the script would wait for ever.
        if (VNState && VNState->videoClip)
            engine.waitForVideo = true;
        return 1;
    }
    const float seconds = TextToFloat(arguments[0]);
    // An endless wait never counts down, and a nan one never ends nor lets a line run.
    if (AllFinite({seconds}, "timeout"))
        engine.waitTimer = seconds;
    return 1;
}

int32_t CmdStatus(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NoParameters("status");
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("status");
    const sf::String text = DecodeUtf8Text(RemoveCR(arguments[0]));
    const float seconds = arguments.size() > 1 ? TextToFloat(RemoveCR(arguments[1])) : 3.0f;
    level->ShowMessage(text, seconds, gGameResources ? gGameResources->cutsceneFont.get() : nullptr);
    return 1;
}
