// "button", "carea" and "label".
#include <algorithm>
#include <cmath>

#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "frontend/display_text.h"
#include "frontend/game_state_vn.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/vn_commands.h"
#include "script/script_engine.h"

namespace {
// The words from position first on: the procedure's arguments.
std::vector<std::string> WordsFrom(const std::vector<std::string>& arguments, std::size_t first)
{
    // The start is held to the end of the list, so a position past it gives an empty list and not
    // a backward range. A "button" line of four words asks for position 4 and gets no procedure
    // arguments.
    return {arguments.begin() + static_cast<std::ptrdiff_t>(std::min(first, arguments.size())), arguments.end()};
}

float Floored(const std::string& text)
{
    return std::floor(TextToFloat(text));
}

// A click calls the action as a procedure of the running script; one the script lacks would
// make the click do nothing, so it is named when the line runs, before any click.
void ReportMissingProcedure(ScriptEngine& engine, const std::string& action, const char* clicked)
{
    const Script* script = engine.FindScript(engine.currentScript);
    // Nothing is said when the current script itself is not found. The report does not stop the
    // command: the button or area is still added.
    if (script && script->procedures.count(action) == 0)
        ReportScriptErrorOnce("'" + action + "' is no procedure of this script; clicking the " + clicked
                              + " does nothing");
}
}  // namespace

int32_t CmdButton(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 4)
        return NotEnoughParameters("button");
    const std::string name = RemoveCR(arguments[0]);
    // The word count is tested before the state here, so a short "button" line is reported outside
    // a scene too; "carea" and "label" test the state first and stay silent there.
    if (!InVNState())
        return 0;
    // The place is only checked here; AddButton takes the two words as text, with the scale beside
    // them.
    if (!AllFiniteWords({arguments[1], arguments[2]}, "button"))
        return 0;
    ReportMissingProcedure(engine, arguments[3], "button");
    const sf::Vector2f scale = PictureScale();
    VNState->AddButton(name, arguments[1], arguments[2], scale.x, scale.y, 0.0f, arguments[3], WordsFrom(arguments, 4));
    return 1;
}

int32_t CmdCarea(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (!InVNState())
        return 0;
    if (arguments.size() < 6) {
        ReportScriptError("Not enough parameters specified with 'carea' command. How did you find this anyway?");
        return 1;
    }
    const std::string name = RemoveCR(arguments[0]);
    // Flooring happens in reference units, before scaling: in a window 1920 wide, 10.7 becomes 10
    // and then 15, not 16.05.
    const float x = Floored(arguments[1]), y = Floored(arguments[2]);
    const float width = Floored(arguments[3]), height = Floored(arguments[4]);
    // Flooring leaves nan and infinity as they are, so testing the floored values still catches
    // them.
    if (!AllFinite({x, y, width, height}, "carea"))
        return 0;
    ReportMissingProcedure(engine, arguments[5], "area");
    const sf::Vector2f scale = ReferenceScale();
    VNState->AddClickArea(name, x * scale.x, y * scale.y, width * scale.x, height * scale.y, arguments[5],
                          WordsFrom(arguments, 6));
    return 1;
}

int32_t CmdLabel(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (!InVNState())
        return 0;
    if (arguments.size() < 4)
        return NotEnoughParameters("label");
    const std::string name = RemoveCR(arguments[0]);
    // The numbers the line gives: the place, then the size, then the three colour channels.
    std::vector<float> numbers = {TextToFloat(arguments[1]), TextToFloat(arguments[2])};
    if (arguments.size() > 4)
        numbers.push_back(TextToFloat(arguments[4]));
    // The colour counts only when all three channels are given. Lines of six or seven words add
    // nothing here, and their label stays white.
    for (std::size_t i = 5; arguments.size() >= 8 && i < 8; ++i)
        numbers.push_back(TextToFloat(arguments[i]));
    // One bad number refuses the whole label before anything is added to the scene.
    if (!AllFinite(numbers, "label"))
        return 0;
    const sf::String text = DecodeUtf8Text(arguments[3]);
    // Without a size word the label takes the cutscene text's size, or 30 while the resources are
    // not there.
    uint32_t size = gGameResources ? gGameResources->cutsceneText.getCharacterSize() : 30;
    if (numbers.size() > 2)
        size = CharacterSizeOf(numbers[2]);
    sf::Color colour = sf::Color::White;
    // The list holds two, three or six numbers and no other count: the place, then the size, then
    // the channels together. Six therefore means that entries 3 to 5 are the colour.
    if (numbers.size() == 6)
        colour = sf::Color(FlooredByte(numbers[3]), FlooredByte(numbers[4]), FlooredByte(numbers[5]), 255);
    const sf::Vector2f scale = ReferenceScale();
    VNState->AddLabel(name, text, numbers[0] * scale.x, numbers[1] * scale.y, scale.x, scale.y, size, colour);
    return 1;
}
