#pragma once
// Enemy and decoration definitions added to a test's store as the readers leave them, with their
// picture slots present and empty; each takes the next id of its list.
#include <string>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"

EnemyInfo& AddEnemyDefinition(GameResources& store, const std::string& name);
DecorationInfo& AddDecorationDefinition(GameResources& store, const std::string& name);
