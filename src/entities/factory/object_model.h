#pragma once
// The "Models.dat" model of an enemy or decoration: looked up as "w" + the definition's name in
// the table of its kind.
#include <map>
#include <string>

#include "media/models/model_info.h"

class Model;

struct ObjectModel {
    ModelInfo* definition = nullptr;  // null: no entry, or its file is "none"
    Model* model = nullptr;           // null: no entry, or the file did not load
};

// The model is loaded once per file and table: an entry naming a file that another entry of the
// table has loaded shares that model. The model refers back to this entry.
ObjectModel FindObjectModel(std::map<std::string, ModelInfo>& table, const std::string& definitionName);
