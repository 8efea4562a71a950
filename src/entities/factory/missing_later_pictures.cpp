#include "entities/factory/missing_later_pictures.h"

#include <string>

#include "core/text/log.h"
#include "definitions/common/content_problems.h"

void LogMissingLaterPictures(const EntityInfo& info, const std::vector<TextureSlot>& pictures, std::string_view file,
                             std::string_view folder, std::string_view kind)
{
    std::string list;
    bool anyLater = false;
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        anyLater = anyLater || pictures[i];
        if (pictures[i])
            continue;
        // A state file names the pictures; without one they are the name followed by a number.
        const std::string name =
            info.statesFileFound && i < info.imageNames.size() ? info.imageNames[i] : info.name + std::to_string(i);
        list += (list.empty() ? "" : ", ") + EscapedForLog(name + ".png");
    }
    // Without a states file one picture may well be meant to serve every frame; a set with gaps is
    // a mistake. A states file names each of its pictures, so any missing one is.
    // Without the first picture the object is not made at all, which has a line of its own.
    if (pictures.empty() || !pictures.front())
        return;
    if (list.empty() || (!info.statesFileFound && !anyLater))
        return;
    const std::string problem = std::string(kind) + " \"" + EscapedForLog(info.name) + "\": pictures missing under \""
                                + std::string(folder) + "\": " + list + "; each frame of them shows the picture before it";
    ContentProblems problems(file);  // a line is named once a run, however many objects are placed
    if (info.line > 0) {
        problems.AtLine(info.line);
        problems.AtThisLine(problem);
    } else {
        problems.InFile(problem);
    }
}
