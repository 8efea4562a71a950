#include "core/input/key_names.h"
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "script/script_engine.h"

namespace {
// Loads "Scripts/<name>.script" as that kind unless a script of the name is loaded; a script
// that does not load is left out without a word.
void LoadOnce(ScriptEngine& engine, const std::string& name, ScriptKind kind)
{
    if (engine.HasScript(name))
        return;
    Script script;
    script.kind = kind;
    if (!script.Load(DataFolder + "Scripts/" + name + ".script"))
        return;
    engine.scripts.emplace(name, std::move(script));
    Log("Script " + EscapedForLog(name) + " was loaded successfully\n");
}

void LoadLevelScripts(ScriptEngine& engine, const MapInfo& level)
{
    // A map file name too short for its extension names no map or loop script.
    if (level.mapFile.size() >= 4) {
        const std::string mapScript = level.mapFile.substr(0, level.mapFile.size() - 4);
        // A level on a map file already seen brings nothing more.
        if (engine.HasScript(mapScript))
            return;
        LoadOnce(engine, mapScript, ScriptKind::Map);
        const std::string loopScript = mapScript + "_loop";
        if (engine.HasScript(loopScript))
            return;
        LoadOnce(engine, loopScript, ScriptKind::Loop);
    }
    for (const std::string& name : level.pointTriggerScenes)
        LoadOnce(engine, name, ScriptKind::Other);
    for (const std::string& name : level.cellTriggerNames)
        LoadOnce(engine, name, ScriptKind::Other);
}
}  // namespace

void ScriptEngine::LoadAllScripts()
{
    Log("[Loading scripts]\n");
    if (gGameResources) {
        for (const MapInfo& level : gGameResources->levels)
            LoadLevelScripts(*this, level);
        gGameResources->decorations.ForEachDefinition(
            [this](const DecorationInfo& decoration) { LoadOnce(*this, decoration.name, ScriptKind::Other); });
    }
    if (gSettings) {
        static const KeyNameMap keyNames = MakeKeyNames();
        for (const auto& [script, key] : gSettings->scriptBindings) {
            const auto code = keyNames.find(key);
            if (code != keyNames.end() && code->second != -1)
                LoadOnce(*this, script, ScriptKind::Other);
        }
    }
    Log("Scripts loaded!\n");
}
