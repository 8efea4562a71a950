#pragma once
class EntityInfo;

// Gives the states of `info` the decoration behaviour registered under their exact name: "IDLE"
// (nothing to do), "DEATH" and "DEAD" (the enemy death a breakable decoration shares); other
// states keep none.
void BindDecorationStateHandlers(EntityInfo& info);
