/*
 * Defines each handler with an empty body, so running a state's handler changes nothing and even a
 * null owner is accepted.
 */
#include "entities/enemy/enemy_state_handlers_stub.h"

void EnemyIdleHandler(Enemy*, float) {}
void EnemyChaseHandler(Enemy*, float) {}
void EnemyFleeHandler(Enemy*, float) {}
void EnemyAttackHandler(Enemy*, float) {}
void EnemyHurtHandler(Enemy*, float) {}
void EnemyDeathHandler(Enemy*, float) {}
void EnemyDeadHandler(Enemy*, float) {}
void EnemyEmptyHandler(Enemy*, float) {}
