// Least definition readers that start-up runs in order; each owner replaces its own.
#pragma once

#include "definitions/enemies/enemy_reader.h"

void LoadGameInfo();
void LoadTextureDefinitions();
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
