#pragma once
class EntityInfo;

// Gives the states of `info` the enemy behaviour registered under their exact name ("IDLE", "SEE",
// "CHASE", "FLEE", "ATTACK", "HURT", "DEATH", "XDEATH", "DEAD"); other states keep none.
void BindEnemyStateHandlers(EntityInfo& info);
