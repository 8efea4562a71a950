#include <string>

#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "frontend/menu/menu.h"
#include "script/script_engine.h"

namespace {
// The file line a script position holds, for the log.
int32_t SourceLine(const Script& script, int32_t position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= script.sourceLines.size())
        return 0;
    return script.sourceLines[static_cast<std::size_t>(position)];
}
}  // namespace

void Menu::Build()
{
    ScriptEngine& engine = *gScriptEngine;
    Script loaded;
    loaded.kind = ScriptKind::Menu;
    loaded.Load(DataFolder + "Scripts/Menu.script");
    Script& script = engine.scripts[kMenuScriptName] = std::move(loaded);

    // The whole script in this one update, waits and time-outs ignored. A line that keeps the
    // script where it is ("halt") ends it, as does a script that runs too long.
    engine.Run(kMenuScriptName);
    for (int64_t lines = 1; !engine.currentScript.empty(); ++lines) {
        const int32_t before = script.nextLine;
        engine.Run(kMenuScriptName);
        engine.continueRunning = true;
        if (engine.currentScript.empty())
            break;
        if (script.nextLine == before) {
            Log("The menu script stays on its line " + std::to_string(SourceLine(script, before))
                + " (\"halt\"); the menu is built from the lines before it\n");
            break;
        }
        if (lines >= kMostScriptLinesInOneFrame) {
            Log("The menu script ran " + std::to_string(kMostScriptLinesInOneFrame)
                + " lines without coming to its end; the menu is built from the lines run\n");
            break;
        }
    }
    if (engine.currentScript == kMenuScriptName) {
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
    }
    engine.scripts.erase(kMenuScriptName);
    built = true;
}
