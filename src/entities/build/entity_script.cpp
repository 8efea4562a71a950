/*
 * Turns placed objects into script text and saves it under a path derived from the level's map
 * name. The name is checked before anything touches the disk, then the folder is created and the
 * whole text is handed over for replacement. Each failure is logged here, so callers need not
 * report it again.
 */
#include "entities/build/entity_script.h"

#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>

#include "core/io/replace_file.h"
#include "core/pack/data_pack.h"
#include "core/pack/relative_name_check.h"
#include "core/text/log.h"

namespace {

constexpr std::size_t kExtensionLength = 4;  // ".map"

// Cuts four characters whatever they are: "maze.map" gives "maze", while ".map" gives an empty
// stem.
std::string StemOf(const std::string& mapFileName)
{
    return mapFileName.size() > kExtensionLength ? mapFileName.substr(0, mapFileName.size() - kExtensionLength)
                                                 : std::string();
}

std::string PathFor(const std::string& stem)
{
    return DataFolder + "Scripts/" + stem + "Ent.script";
}

void LogFailure(const std::string& path)
{
    Log("Failed to save entities to \"" + EscapedForLog(path) + "\"\n");
}

}  // namespace

std::string EntityScriptText(const std::vector<PlacedObjectRecord>& objects)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());  // a point, never a comma, whatever the machine's locale
    text << "procedure LoadEntities\n";
    for (const PlacedObjectRecord& object : objects) {
        text << "entity spawnatpos " << object.name;
        // Swaps the last two axes and undoes the negated z: position (10, 5, -20) is written as
        // "10 20 5".
        for (float value : {object.position.x, -object.position.z, object.position.y, object.rotation.x,
                            object.rotation.z, object.rotation.y, object.scale.x, object.scale.z, object.scale.y})
            text << ' ' << value;
        text << " \n";
    }
    text << "end";
    return text.str();
}

std::optional<std::string> EntityScriptPath(const std::string& mapFileName)
{
    const std::string stem = StemOf(mapFileName);
    if (!RelativeNameStaysInside(stem))
        return std::nullopt;
    return PathFor(stem);
}

bool SaveEntityScript(const std::string& mapFileName, const std::vector<PlacedObjectRecord>& objects)
{
    const std::optional<std::string> path = EntityScriptPath(mapFileName);
    if (!path) {
        // This path only goes into the log line; no file is opened with it.
        LogFailure(PathFor(StemOf(mapFileName)));
        return false;
    }
    // A data folder without scripts yet gets its "Scripts/" folder (the path stays inside it).
    std::error_code error;
    // A folder that already exists is not an error, so the error code is tested and not the return
    // value, which is false in that case.
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    if (error || !ReplaceFile(*path, EntityScriptText(objects))) {
        LogFailure(*path);
        return false;
    }
    return true;
}
