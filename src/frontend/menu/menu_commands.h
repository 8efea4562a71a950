// The menu script's commands that make the menu's elements and set their looks. They stay
// registered for the whole run and always act on the one menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Menu;
class ScriptEngine;

// "mbutton" label x y action page: appends a Button.
bool MakeMenuButton(Menu& menu, const std::vector<std::string>& arguments);
// "mtext" label x y page: appends a Text.
bool MakeMenuText(Menu& menu, const std::vector<std::string>& arguments);
// "minput" [label] x y binding page: appends a Button whose action is "input|" + binding.
bool MakeMenuInput(Menu& menu, const std::vector<std::string>& arguments);
// "mcheckbox" x y key [default] page: appends a Checkbox (checkbox_command.cpp).
bool MakeMenuCheckbox(Menu& menu, const std::vector<std::string>& arguments);
// "mrange" x y key [minimum maximum step value] page: appends a Range (range_command.cpp).
bool MakeMenuRange(Menu& menu, const std::vector<std::string>& arguments);
// "mcolor" r g b: the elements' text colour, the low 8 bits of each number.
bool SetMenuColour(Menu& menu, const std::vector<std::string>& arguments);
// "mcheckboxstyle" off hover-off hover-on on: every checkbox's four glyphs; fewer words: nothing.
bool SetCheckboxStyle(const std::vector<std::string>& arguments);

// The line for an element made on a page the menu never shows (element: "button", "text"...).
void ReportUnshownPage(int32_t page, const char* element);

// Adds the menu's words to the engine's command table.
void RegisterMenuCommands(ScriptEngine& engine, Menu& menu);
