#pragma once
// "Hp.dat" and "Armour.dat": the amounts of the four health and armour pickup levels, with
// each level's sprite and sound from fixed file names.
#include <vector>

#include "definitions/records/pickup_level_info.h"

inline constexpr int kPickupLevelCount = 4;

void LoadHpInfo(std::vector<PickupLevelInfo>& levels);
void LoadArmourInfo(std::vector<PickupLevelInfo>& levels);
// The same on the asset store's lists.
void LoadHpInfo();
void LoadArmourInfo();
