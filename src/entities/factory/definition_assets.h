#pragma once
// The images and sounds of an enemy or decoration definition, loaded by the first creation of
// such an object in a level and shared by every later one; the level change hands them back.
class EnemyInfo;
class DecorationInfo;

// Loaded: the frame list holds a first image.
bool EnemyAssetsLoaded(const EnemyInfo& info);
bool DecorationAssetsLoaded(const DecorationInfo& info);

// Whatever an earlier, failed load left is handed back first, so trying again on every creation
// never piles up sounds.
void LoadEnemyAssets(EnemyInfo& info);
void LoadDecorationAssets(DecorationInfo& info);
