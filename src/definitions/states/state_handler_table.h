#pragma once
// The behaviours that entity states get by state name. The entities fill the tables at start-up,
// before the definition readers run; the readers bind from them by exact state name.
#include <map>
#include <string>

#include "definitions/states/entity_state.h"

class EntityInfo;

using StateHandlerTable = std::map<std::string, EnemyStateHandler>;

// The states of "Enemies.dat" and of "Decorations.dat"; empty until the entities register theirs.
StateHandlerTable& EnemyStateHandlers();
StateHandlerTable& DecorationStateHandlers();

// Gives each state of `info` whose name the table holds that handler; other states keep theirs.
void BindStateHandlers(EntityInfo& info, const StateHandlerTable& table);
