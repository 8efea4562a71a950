#pragma once
class EntityInfo;

// Gives the states of `info` named exactly "IDLE", "SEE", "CHASE", "FLEE", "ATTACK", "HURT",
// "DEATH", "XDEATH" or "DEAD" their enemy behaviour; other states keep none.
void BindEnemyStateHandlers(EntityInfo& info);
