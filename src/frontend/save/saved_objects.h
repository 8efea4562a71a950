#pragma once
// The level's enemies, decorations and pickups in a saved game. The map file brings back the
// objects a level starts with; the load replaces them by the saved ones, made anew through the
// object creators and given the saved state, controllers, model looks and variables.
#include <string>
#include <vector>

#include "frontend/save/save_words.h"

class Map;
class SaveLines;

struct SavedObjects {
    std::vector<SavedLine> entities;  // enemies and decorations: 24 or 78 words with their variables
    std::vector<SaveWords> pickups;   // six words each
};

// Objects the level has deleted or given away are left out. Decorations merged into the level's
// geometry are saved as the others; those a script deleted, which the rebuilt level makes again, as
// a short line naming them.
SavedObjects CaptureObjects(const Map& map);
void AppendSavedObjects(std::string& text, const SavedObjects& objects);
// False with the refusal set when lines are missing or hold no number where one is read.
bool ParseSavedObjects(SaveLines& lines, SavedObjects& objects);
// The rebuilt level's enemies, decorations and pickups leave it at once; the saved ones join it. A
// merged decoration stays and takes its own line (moved, deleted). A line whose definition is gone
// makes nothing and logs one line.
void RestoreObjects(Map& map, const SavedObjects& objects);
