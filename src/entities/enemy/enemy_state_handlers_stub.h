#pragma once
// Least interface of the enemy state handlers until the entities subsystem lands: registered by
// state name for the enemy and decoration readers (state_handler_registration.h). They do nothing yet.
class Enemy;

void EnemyIdleHandler(Enemy* owner, float dt);
void EnemyChaseHandler(Enemy* owner, float dt);
void EnemyFleeHandler(Enemy* owner, float dt);
void EnemyAttackHandler(Enemy* owner, float dt);
void EnemyHurtHandler(Enemy* owner, float dt);
void EnemyDeathHandler(Enemy* owner, float dt);
void EnemyDeadHandler(Enemy* owner, float dt);
// Bound to "SEE" (and to the decorations' "IDLE"); does nothing by design.
void EnemyEmptyHandler(Enemy* owner, float dt);
