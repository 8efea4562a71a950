/*
 * Fills the two tables that tie state names to handler functions; several names share one handler,
 * so a change to the death or dead handler reaches enemies and decorations alike.
 */
#include "entities/enemy/state_handler_registration.h"

#include "definitions/states/state_handler_table.h"
#include "entities/enemy/enemy_state_handlers.h"

void RegisterEntityStateHandlers()
{
    // Assignment replaces the whole table, so a repeated call leaves the same entries.
    EnemyStateHandlers() = {
        {"IDLE", EnemyIdleHandler},   {"SEE", EnemyEmptyHandler},     {"CHASE", EnemyChaseHandler},
        {"FLEE", EnemyFleeHandler},   {"ATTACK", EnemyAttackHandler}, {"HURT", EnemyHurtHandler},
        {"DEATH", EnemyDeathHandler}, {"XDEATH", EnemyDeathHandler},  {"DEAD", EnemyDeadHandler},
    };
    // A breakable decoration shares the enemy's death; its idle state does nothing.
    DecorationStateHandlers() = {
        {"IDLE", EnemyEmptyHandler},
        {"DEATH", EnemyDeathHandler},
        {"DEAD", EnemyDeadHandler},
    };
}
