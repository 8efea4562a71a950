#pragma once
// A script record made in memory, for tests that need a loaded script without writing its file.
#include <string>
#include <vector>

#include "script/script.h"

// The lines as given (no "__DUMMY__" or closing lines added), each with its words; the source
// line of line i is i.
Script ScriptOfLines(const std::vector<std::string>& lines, ScriptKind kind = ScriptKind::Other);

// A scene that goes on after its first step and then ends as an other script does.
inline Script SceneScript()
{
    return ScriptOfLines({"__DUMMY__", "map return 2", "halt"});
}
