#pragma once
class EntityInfo;

// Gives the states of `info` named exactly "IDLE" (nothing to do), "DEATH" and "DEAD" the enemy
// death behaviour a breakable decoration shares; other states keep none.
void BindDecorationStateHandlers(EntityInfo& info);
