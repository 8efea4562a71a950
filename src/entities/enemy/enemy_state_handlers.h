#pragma once
// The enemy's behaviour, one handler per state, bound by state name (state_handler_registration.h)
// so that an enemy's own ".states" file keeps it. The AI runs the current state's handler once per
// update, after it has measured the way to the player. Each does nothing for a removed enemy.
class Enemy;

// Stands; once alerted it faces the player and attacks when the wait is over and the view is
// clear, or chases again out of reach. Not yet alerted, it looks for the player now and then.
void EnemyIdleHandler(Enemy* owner, float dt);
// Walks to the player; within reach a melee enemy stands (IDLE), a ranged one attacks from here.
void EnemyChaseHandler(Enemy* owner, float dt);
// Walks away from the player until something else changes the state.
void EnemyFleeHandler(Enemy* owner, float dt);
// Stands and draws a new attack wait every update; a sprite keeps facing the player.
void EnemyAttackHandler(Enemy* owner, float dt);
void EnemyHurtHandler(Enemy* owner, float dt);
// Leaves the drop once, toward the player, and lets the body be passed through.
void EnemyDeathHandler(Enemy* owner, float dt);
// Ends the body's slide, leaves its explosion, switches the AI off and takes the shape away.
void EnemyDeadHandler(Enemy* owner, float dt);
// Bound to "SEE" (and to the decorations' "IDLE"); does nothing by design.
void EnemyEmptyHandler(Enemy* owner, float dt);
