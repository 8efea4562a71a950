/*
 * Turns a script's checkbox command into a menu element. The arguments are x, y, key, an optional
 * default and the page, and the starting state comes from the setting, the default or a stored
 * variable.
 */
#include <cmath>
#include <memory>

#include "core/vars/numbers.h"
#include "frontend/menu/checkbox.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_arguments.h"
#include "frontend/menu/menu_commands.h"
#include "script/script_engine.h"
#include "script/variables.h"

bool MakeMenuCheckbox(Menu& menu, const std::vector<std::string>& arguments)
{
    // Guards the three reads below; the exact count of four or five is checked after them. On
    // false no checkbox was added.
    if (arguments.size() < 3)
        return false;
    const float x = static_cast<float>(WholeNumber(arguments[0]));
    const float y = static_cast<float>(WholeNumber(arguments[1]));
    const std::string& key = arguments[2];
    if (arguments.size() != 4 && arguments.size() != 5)
        return false;
    const bool withDefault = arguments.size() == 5;
    bool on = false;
    // A key that is no boolean setting leaves the box off.
    ReadCheckboxSetting(key, on);
    if (withDefault) {
        // The default wins over the setting; a stored "db." variable wins over the default.
        on = WholeNumber(arguments[3]) != 0;
        if (key.starts_with("db.") && VariableExists(nullptr, key))
            on = std::floor(TextToFloat(GetVariable(nullptr, key))) != 0.0f;
    }
    // The page is the last argument, and a default pushes it from index 3 to 4.
    const int32_t page = WholeNumber(arguments[withDefault ? 4 : 3]);
    // Made all the same: it flips its own glyph and writes nothing.
    if (!IsCheckboxKey(key))
        ReportScriptErrorOnce("'" + key + "' is no checkbox setting; clicking the checkbox changes no setting");
    ReportUnshownPage(page, "checkbox");
    menu.elements.push_back(std::make_unique<Checkbox>(menu, on, x, y, key, page));
    return true;
}
