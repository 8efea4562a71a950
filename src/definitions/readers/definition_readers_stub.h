// Least definition readers that start-up runs in order; each owner replaces its own.
#pragma once

void LoadGameInfo();
void LoadTextureDefinitions();
void LoadEnemyInfos();
void LoadWeaponInfos();
void LoadMapInfos();
void LoadHpInfo();
void LoadArmourInfo();
void LoadDecorationInfos();
void LoadModelInfos();
void LoadHudSettings();
void LoadCustomTiles();
void ReloadMapInfos();
void ReloadWeaponInfos();
