#include "world/trigger_scene_check.h"

#include <array>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "core/text/char_filters.h"
#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/map_info.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {

constexpr int kEntries = 10;
// Lines of the block in "Maps.dat" before its first cell trigger entry and its first point one.
constexpr int kCellEntriesOffset = 3;
constexpr int kPointEntriesOffset = 13;

bool NamesNothing(const std::string& name)
{
    return name.empty() || name == "None";
}

// A cell trigger plays its voice when it loaded; the file is asked too, for a game without sound.
bool HasVoice(const MapInfo& info, int index)
{
    const std::string& name = info.cellTriggerNames[static_cast<std::size_t>(index)];
    return info.cellTriggerVoices[static_cast<std::size_t>(index)] != nullptr
           || FileExists(DataFolder + "Voices/" + StripGarbage(name));
}

void ReportEntry(ContentProblems& problems, const MapInfo& info, int line, const char* trigger, int index,
                 const std::string& name, const char* missing)
{
    problems.AtLine(info.firstLine + line);
    problems.AtThisLine(std::string(trigger) + " " + std::to_string(index) + " of map \"" + EscapedForLog(info.mapFile)
                        + "\": \"" + EscapedForLog(name) + "\" is " + missing);
}

}  // namespace

void ReportTriggersWithoutScene(const Map& map)
{
    if (map.mapInfo == nullptr || gScriptEngine == nullptr)
        return;
    const MapInfo& info = *map.mapInfo;
    ContentProblems problems("Maps.dat");
    std::array<bool, kEntries> cellDone{};
    for (const MapTrigger& trigger : map.cellTriggers) {
        if (trigger.index < 0 || trigger.index >= kEntries || cellDone[static_cast<std::size_t>(trigger.index)])
            continue;
        cellDone[static_cast<std::size_t>(trigger.index)] = true;
        const std::string& name = info.cellTriggerNames[static_cast<std::size_t>(trigger.index)];
        if (NamesNothing(name) || gScriptEngine->HasScript(name) || HasVoice(info, trigger.index))
            continue;
        ReportEntry(problems, info, kCellEntriesOffset + trigger.index, "cell trigger", trigger.index, name,
                    "neither a script in \"Scripts/\" nor a voice in \"Voices/\"; stepping on it does nothing");
    }
    std::array<bool, kEntries> pointDone{};
    for (const MapTrigger& trigger : map.pointTriggers) {
        if (trigger.index < 0 || trigger.index >= kEntries || pointDone[static_cast<std::size_t>(trigger.index)])
            continue;
        pointDone[static_cast<std::size_t>(trigger.index)] = true;
        const std::string& name = info.pointTriggerScenes[static_cast<std::size_t>(trigger.index)];
        if (NamesNothing(name) || gScriptEngine->HasScript(name))
            continue;
        ReportEntry(problems, info, kPointEntriesOffset + trigger.index, "point trigger", trigger.index, name,
                    "no script in \"Scripts/\"; using it does nothing");
    }
}
