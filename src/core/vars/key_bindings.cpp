#include "core/vars/key_bindings.h"

#include "core/input/input_state.h"
#include "core/settings/settings.h"

#include <string_view>

namespace {
constexpr std::string_view kScriptSuffix = ".script";

int* ActionKey(Settings& settings, const std::string& action)
{
    const std::pair<const char*, int Settings::*> actions[] = {
        {"forward", &Settings::forward}, {"backward", &Settings::backward},
        {"left", &Settings::left},       {"right", &Settings::right},
        {"use", &Settings::use},         {"jump", &Settings::jump},
        {"duck", &Settings::duck},       {"reload", &Settings::reload},
        {"map", &Settings::map},         {"flashlight", &Settings::flashlight},
    };
    for (const auto& [name, field] : actions)
        if (action == name)
            return &(settings.*field);
    return nullptr;
}

// The script name of "<name>.script" (the text before the first ".script"), or none.
bool ScriptName(const std::string& action, std::string& name)
{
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
    if (ScriptName(action, script))
        gSettings->scriptBindings[script] = KeyNameSource().GetKeyName(keyCode);
}
