#include "world/trigger_scene_check.h"

#include <array>
#include <string>
#include <vector>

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

// Each trigger index the level places, once: its "Maps.dat" entry is reported when it names
// something the game does not have.
template <typename Names, typename Has>
void ReportPlacedEntries(ContentProblems& problems, const MapInfo& info, const std::vector<MapTrigger>& placed,
                         const Names& names, int entriesOffset, const char* trigger, const char* missing, Has has)
{
    std::array<bool, kEntries> done{};
    for (const MapTrigger& placedTrigger : placed) {
        const int index = placedTrigger.index;
        if (index < 0 || index >= kEntries || done[static_cast<std::size_t>(index)])
            continue;
        done[static_cast<std::size_t>(index)] = true;
        const std::string& name = names[static_cast<std::size_t>(index)];
        if (NamesNothing(name) || has(name, index))
            continue;
        problems.AtLine(info.firstLine + entriesOffset + index);
        problems.AtThisLine(std::string(trigger) + " " + std::to_string(index) + " of map \""
                            + EscapedForLog(info.mapFile) + "\": \"" + EscapedForLog(name) + "\" is " + missing);
    }
}

}  // namespace

void ReportTriggersWithoutScene(const Map& map)
{
    if (map.mapInfo == nullptr || gScriptEngine == nullptr)
        return;
    const MapInfo& info = *map.mapInfo;
    ContentProblems problems("Maps.dat");
    ReportPlacedEntries(problems, info, map.cellTriggers, info.cellTriggerNames, kCellEntriesOffset, "cell trigger",
                        "neither a script in \"Scripts/\" nor a voice in \"Voices/\"; stepping on it does nothing",
                        [&info](const std::string& name, int index) {
                            return gScriptEngine->HasScript(name) || HasVoice(info, index);
                        });
    ReportPlacedEntries(problems, info, map.pointTriggers, info.pointTriggerScenes, kPointEntriesOffset,
                        "point trigger", "no script in \"Scripts/\"; using it does nothing",
                        [](const std::string& name, int) { return gScriptEngine->HasScript(name); });
}
