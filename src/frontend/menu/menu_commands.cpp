/*
 * Turns the menu script's command lines into elements and looks. Each handler here gets its words
 * as strings, checks their count, converts them and then appends to the menu's list or changes a
 * shared style. An unknown action, binding or page is reported but the element is still made,
 * while a missing or unreadable number throws. The order of the script's lines becomes the order
 * of drawing and clicking.
 */
#include "frontend/menu/menu_commands.h"

#include <memory>

#include "frontend/display_text.h"
#include "frontend/menu/button.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_arguments.h"
#include "frontend/menu/text_element.h"
#include "core/runtime/globals.h"
#include "core/vars/key_bindings.h"
#include "frontend/menu/checkbox.h"
#include "script/script_engine.h"

bool MakeMenuButton(Menu& menu, const std::vector<std::string>& arguments)
{
    // This check and the number conversions throw, and they all come before push_back, so a line
    // that fails leaves the element list as it was.
    RequireArguments(arguments, 5, "mbutton");
    const sf::String label = DecodeUtf8Text(arguments[0]);
    const float x = static_cast<float>(WholeNumber(arguments[1]));
    const float y = static_cast<float>(WholeNumber(arguments[2]));
    // Read before the reports below, so a page that is no number ends the command before the
    // action word is looked at.
    const int32_t page = WholeNumber(arguments[4]);
    // The button is made all the same: it shows, and clicking it does nothing.
    if (!IsMenuAction(arguments[3]))
        ReportScriptErrorOnce("'" + arguments[3] + "' is no button action; clicking the button does nothing");
    ReportUnshownPage(page, "button");
    // The words Play 640 300 new 0 become a button at (640, 300) on page 0 that starts a new game.
    menu.elements.push_back(std::make_unique<Button>(menu, label, x, y, arguments[3], page));
    return true;
}

bool MakeMenuText(Menu& menu, const std::vector<std::string>& arguments)
{
    RequireArguments(arguments, 4, "mtext");
    const sf::String label = DecodeUtf8Text(arguments[0]);
    const float x = static_cast<float>(WholeNumber(arguments[1]));
    const float y = static_cast<float>(WholeNumber(arguments[2]));
    // A text has no action word, so its page is the fourth word, not the fifth as for a button.
    const int32_t page = WholeNumber(arguments[3]);
    ReportUnshownPage(page, "text");
    menu.elements.push_back(std::make_unique<Text>(menu, label, x, y, page));
    return true;
}

bool MakeMenuInput(Menu& menu, const std::vector<std::string>& arguments)
{
    RequireArguments(arguments, 4, "minput");
    // Four words leave the label out; the button shows the bound key whatever its label.
    const bool labelled = arguments.size() >= 5;
    // The optional label moves the other words by one: in "Fire 640 300 fire 6" x is at index 1,
    // in "640 300 fire 6" at index 0.
    const std::size_t first = labelled ? 1 : 0;
    const sf::String label = labelled ? DecodeUtf8Text(arguments[0]) : sf::String("meh");
    // A labelled line with its page left out also has four words. Its label is then read as x,
    // which throws unless the label starts with a number.
    const float x = static_cast<float>(WholeNumber(arguments[first]));
    const float y = static_cast<float>(WholeNumber(arguments[first + 1]));
    const int32_t page = WholeNumber(arguments[first + 3]);
    const std::string& binding = arguments[first + 2];
    // Made all the same, as a button whose click takes a key and keeps it nowhere.
    if (!IsBindingName(binding))
        ReportScriptErrorOnce("'" + binding + "' is no input binding; the button binds no key");
    ReportUnshownPage(page, "button");
    // Element::Action looks for the "input|" prefix and stores what follows it in
    // CapturedBindingName, which Menu::CaptureKey passes to SetBinding. The prefix must stay the
    // same in both places.
    menu.elements.push_back(std::make_unique<Button>(menu, label, x, y, "input|" + binding, page));
    return true;
}

void ReportUnshownPage(int32_t page, const char* element)
{
    // Accepts -1, 0 and the pages that action words open, so page 7 passes and page 8 is reported.
    if (!IsMenuPage(page))
        ReportScriptErrorOnce("page " + std::to_string(page) + " is no menu page; the " + element + " never shows");
}

bool SetMenuColour(Menu& menu, const std::vector<std::string>& arguments)
{
    // Element::DrawShadowed reads textColour at each draw, so labels drawn through it take the
    // last colour set, even when they were made before this command ran.
    RequireArguments(arguments, 3, "mcolor");
    // Byte by byte as read: a bad third number leaves the first two stored. The alpha stays.
    menu.textColour.r = static_cast<uint8_t>(WholeNumber(arguments[0]));
    // The cast keeps the low 8 bits: 300 is stored as 44 and -1 as 255.
    menu.textColour.g = static_cast<uint8_t>(WholeNumber(arguments[1]));
    menu.textColour.b = static_cast<uint8_t>(WholeNumber(arguments[2]));
    return true;
}

bool SetCheckboxStyle(const std::vector<std::string>& arguments)
{
    // Unlike the commands above, a short line does not throw; the glyphs stay as they are.
    if (arguments.size() < CheckboxGlyphs.size())
        return true;
    // Words beyond the number of glyphs are ignored.
    for (std::size_t i = 0; i < CheckboxGlyphs.size(); ++i)
        CheckboxGlyphs[i] = GlyphBytes(DecodeUtf8Text(arguments[i]));
    return true;
}

void RegisterMenuCommands(ScriptEngine& engine, Menu& menu)
{
    // The lambda holds the menu by reference, so the menu must outlive any call of the command.
    // The handler's true reaches the engine as 1.
    engine.RegisterCommand("mbutton", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuButton(menu, arguments));
    });
    engine.RegisterCommand("mtext", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuText(menu, arguments));
    });
    engine.RegisterCommand("minput", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuInput(menu, arguments));
    });
    engine.RegisterCommand("mcheckbox", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuCheckbox(menu, arguments));
    });
    engine.RegisterCommand("mrange", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuRange(menu, arguments));
    });
    engine.RegisterCommand("mcolor", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(SetMenuColour(menu, arguments));
    });
    // The glyphs are global and not part of a menu, so nothing is captured here.
    engine.RegisterCommand("mcheckboxstyle", [](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(SetCheckboxStyle(arguments));
    });
}
