#pragma once
// "Models.dat": one model per line, registered under the keys the object factories look up.
#include <map>
#include <string>

#include "core/text/tokenize.h"
#include "definitions/common/content_problems.h"
#include "media/models/model_info.h"

using ModelTable = std::map<std::string, ModelInfo>;

struct ModelTables {
    ModelTable& decorations;  // "w" + name
    ModelTable& enemies;      // "w" + name
    ModelTable& weapons;      // "w", "v" and "a" + name
    ModelTable& items;        // the plain name (health, armour and key pickups)
};

void LoadModelInfos(const ModelTables& tables);
// The same on the four tables of the asset store.
void LoadModelInfos();

// One cleaned line of at least two words turned into its record (word 0 is the key); numbers
// that are no numbers are logged through problems.
ModelInfo ModelInfoFromWords(const Tokens& words, int count, ContentProblems& problems);
