#pragma once
#include <string>

#include "definitions/states/action_opcode.h"
#include "definitions/states/entity_state.h"

class EntityInfo;

// Reads a ".states" file into `info`: its states (the first state of a name wins), image and
// sound names, and scale. An empty path means StateFilePath(info->name).
// Reads through the data-file interface (pack or disk); a missing file changes nothing.
// Only texts are read: no texture or sound is loaded, so it runs without a GL context.
void LoadStates(EntityInfo* info, const std::string& path = std::string());

// DataFolder + "States/" + name + ".states": the state file of the definition called `name`.
std::string StateFilePath(const std::string& name);
