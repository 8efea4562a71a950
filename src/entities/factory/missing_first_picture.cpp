/*
 * Reports a definition whose first picture could not be used, and a flag on the record keeps it to
 * one report. It works out which file the picture should have come from and looks whether that
 * file exists, which tells an unreadable picture from a missing one.
 */
#include "entities/factory/missing_first_picture.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/entity_info.h"

void LogMissingFirstPicture(EntityInfo& info, std::string_view file, std::string_view folder, std::string_view kind,
                            std::string_view outcome)
{
    if (info.missingPictureLogged)
        return;
    info.missingPictureLogged = true;
    // A state file names the pictures; without one they are the name followed by a number.
    std::string problem = std::string(kind) + " \"" + EscapedForLog(info.name) + "\": ";
    // Tested first because front() below needs a name in the list. Without a states file a
    // definition "Bat" is expected to have "Bat0.png" in the folder.
    if (info.statesFileFound && info.imageNames.empty()) {
        problem += "its states file names no picture";
    } else {
        const std::string picture =
            std::string(folder) + (info.statesFileFound ? info.imageNames.front() : info.name + "0") + ".png";
        problem += "the picture \"" + EscapedForLog(picture) + "\" "
                   + (FileExists(DataFolder + picture, FileLookup::DataSource, ExistsMode::Refresh)
                          ? "is not a picture the game can read"
                          : "is missing");
    }
    problem += "; " + std::string(outcome);
    ContentProblems problems(file);
    if (info.line > 0) {
        problems.AtLine(info.line);
        problems.AtThisLine(problem);
    } else {
        problems.InFile(problem);
    }
}
