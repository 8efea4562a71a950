/*
 * Hands the enemy handler table to the binder shared with decorations.
 */
#include "definitions/enemies/enemy_handlers.h"

#include "definitions/states/state_handler_table.h"

void BindEnemyStateHandlers(EntityInfo& info)
{
    BindStateHandlers(info, EnemyStateHandlers());
}
