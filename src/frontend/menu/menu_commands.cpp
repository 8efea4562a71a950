#include "frontend/menu/menu_commands.h"

#include <memory>
#include <stdexcept>

#include "frontend/display_text.h"
#include "frontend/menu/button.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/text_element.h"
#include "script/script_engine.h"

namespace {
// A line with too few words fails as a number that is no number does: the script engine reports
// it and nothing is made.
void RequireArguments(const std::vector<std::string>& arguments, std::size_t count, const char* command)
{
    if (arguments.size() < count)
        throw std::invalid_argument(std::string(command) + " takes " + std::to_string(count) + " arguments");
}

// The standard whole-number conversion: leading spaces and a sign, digits, the rest ignored; it
// throws for no number and for one outside 32 bits.
float WholeNumber(const std::string& word)
{
    return static_cast<float>(std::stoi(word));
}
}  // namespace

bool MakeMenuButton(Menu& menu, const std::vector<std::string>& arguments)
{
    RequireArguments(arguments, 5, "mbutton");
    const sf::String label = DecodeUtf8Text(arguments[0]);
    const float x = WholeNumber(arguments[1]);
    const float y = WholeNumber(arguments[2]);
    const int32_t page = std::stoi(arguments[4]);
    menu.elements.push_back(std::make_unique<Button>(menu, label, x, y, arguments[3], page));
    return true;
}

bool MakeMenuText(Menu& menu, const std::vector<std::string>& arguments)
{
    RequireArguments(arguments, 4, "mtext");
    const sf::String label = DecodeUtf8Text(arguments[0]);
    const float x = WholeNumber(arguments[1]);
    const float y = WholeNumber(arguments[2]);
    const int32_t page = std::stoi(arguments[3]);
    menu.elements.push_back(std::make_unique<Text>(menu, label, x, y, page));
    return true;
}

void RegisterMenuCommands(ScriptEngine& engine, Menu& menu)
{
    engine.RegisterCommand("mbutton", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuButton(menu, arguments));
    });
    engine.RegisterCommand("mtext", [&menu](std::vector<std::string>& arguments) {
        return static_cast<int32_t>(MakeMenuText(menu, arguments));
    });
}
