// The menu script's commands that make the menu's elements. They stay registered for the whole run
// and always act on the one menu.
#pragma once

#include <string>
#include <vector>

class Menu;
class ScriptEngine;

// "mbutton" label x y action page: appends a Button.
bool MakeMenuButton(Menu& menu, const std::vector<std::string>& arguments);
// "mtext" label x y page: appends a Text.
bool MakeMenuText(Menu& menu, const std::vector<std::string>& arguments);

// Adds the menu's words to the engine's command table.
void RegisterMenuCommands(ScriptEngine& engine, Menu& menu);
