#pragma once
// Mistakes in an enemy's states file that leave the enemy quietly doing less than its maker meant.
// The game maker hears of each once a run, with the file.

class EntityInfo;

// Logs the enemy's states file when its states have ATTACK (or SOUNDANDATTACK) frames and no READY:
// an ATTACK strikes once, then waits for a READY, so the enemy would attack once in its life.
void LogAttackWithoutReady(const EntityInfo& info);

// Logs each state the engine enters (IDLE, CHASE, ATTACK, DEATH, DEAD) that the enemy's states file
// lacks, with what the enemy does without it. A states file replaces all the built-in states.
void LogMissingEnemyStates(const EntityInfo& info);
