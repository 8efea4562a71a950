// Least definition readers that start-up runs in order; each owner replaces its own.
#pragma once

#include "definitions/enemies/enemy_reader.h"

void LoadWeaponInfos();
void ReloadWeaponInfos();
