/*
 * Turns the words of a script line into what a binding needs: a key code, and the name of a script
 * the engine holds.
 */
#include "script/commands/bound_scripts.h"

#include <string_view>

#include "core/input/key_names.h"
#include "core/pack/data_pack.h"
#include "core/text/char_filters.h"
#include "script/script_engine.h"

int32_t KeyCodeOfName(const std::string& name)
{
    static const KeyNameMap keyNames = MakeKeyNames();
    const auto key = keyNames.find(name);
    return key == keyNames.end() ? -1 : key->second;
}

std::string LoadNamedScript(ScriptEngine& engine, const std::string& script)
{
    constexpr std::string_view kExtension = ".script";
    std::string name = script;
    // Only the ending is compared in lower case: "Intro.SCRIPT" becomes "Intro".
    if (EndsWith(ToLowerAscii(name), kExtension))
        name.resize(name.size() - kExtension.size());
    if (engine.HasScript(name))
        return name;
    Script loaded;
    loaded.kind = ScriptKind::Other;
    // A failed load returns before the emplace, so the engine never holds a half-loaded script.
    if (!loaded.Load(DataFolder + "Scripts/" + name + ".script"))
        return {};
    engine.scripts.emplace(name, std::move(loaded));
    return name;
}
