#pragma once
// An enemy's ATTACK frames strike once, then wait for a READY frame; states that attack and never
// re-arm make an enemy that attacks once in its life. The game maker hears of it once a run.

class EntityInfo;

// Logs the enemy's states file when its states have ATTACK (or SOUNDANDATTACK) frames and no READY.
void LogAttackWithoutReady(const EntityInfo& info);
