/*
 * Looks up and changes key bindings by action name. A name from the fixed table leads to an int
 * key code inside the global settings; a name ending in ".script" leads to an entry of the
 * settings' script map, which holds the key's name instead of its code. The table is tried first.
 * Without settings, reads give "Not bound" and writes do nothing.
 */
#include "core/vars/key_bindings.h"

#include "core/input/input_state.h"
#include "core/settings/settings.h"
#include "core/text/word_table.h"

#include <string_view>

namespace {
constexpr std::string_view kScriptSuffix = ".script";

// A member pointer rather than an address, so the constant table works with whichever Settings
// object is passed.
struct BoundAction {
    const char* name;
    int Settings::*key;
};
constexpr BoundAction kBoundActions[] = {
    {"forward", &Settings::forward}, {"backward", &Settings::backward},
    {"left", &Settings::left},       {"right", &Settings::right},
    {"use", &Settings::use},         {"jump", &Settings::jump},
    {"duck", &Settings::duck},       {"reload", &Settings::reload},
    {"map", &Settings::map},         {"flashlight", &Settings::flashlight},
};

int* ActionKey(Settings& settings, const std::string& action)
{
    const BoundAction* entry = FindByWord(kBoundActions, action, &BoundAction::name);
    return entry ? &(settings.*entry->key) : nullptr;
}

// The script name of "<name>.script" (the text before the first ".script"), or none.
bool ScriptName(const std::string& action, std::string& name)
{
    // ".script" alone passes too and gives an empty script name.
    if (!action.ends_with(kScriptSuffix))
        return false;
    name = action.substr(0, action.find(kScriptSuffix));
    return true;
}

const InputState& KeyNameSource()
{
    static const InputState keys;
    return keys;
}
}  // namespace

bool IsBindingName(const std::string& action)
{
    return FindByWord(kBoundActions, action, &BoundAction::name) || action.ends_with(kScriptSuffix);
}

std::string GetBindingName(const std::string& action)
{
    if (!gSettings)
        return "Not bound";
    if (const int* code = ActionKey(*gSettings, action))
        return KeyNameSource().GetKeyName(*code);
    std::string script;
    if (ScriptName(action, script)) {
        const auto found = gSettings->scriptBindings.find(script);
        if (found != gSettings->scriptBindings.end())
            return found->second;
    }
    return "Not bound";
}

void SetBinding(int keyCode, const std::string& action)
{
    if (!gSettings)
        return;
    if (int* code = ActionKey(*gSettings, action)) {
        *code = keyCode;
        return;
    }
    std::string script;
    // Stored as the key's name, since GetBindingName returns this text unchanged; an earlier
    // binding of the script is overwritten.
    if (ScriptName(action, script))
        gSettings->scriptBindings[script] = KeyNameSource().GetKeyName(keyCode);
}
