#pragma once
// An enemy whose attack throws a projectile needs the projectile's picture: without it the attack
// throws nothing (the enemy still flares and plays its attack sound). The game maker hears of it
// once a run.

class EnemyInfo;

// Logs the enemy's "Enemies.dat" block when it throws projectiles and their picture did not load.
void LogMissingProjectilePicture(const EnemyInfo& info);
