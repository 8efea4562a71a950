#pragma once
// "Hp.dat" and "Armour.dat": the amounts of the four health and armour pickup levels, with
// each level's sprite and sound from fixed file names.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/records/pickup_level_info.h"

inline constexpr int kPickupLevelCount = 4;

// The amounts of the levels a file gives (lines that fail the skip test give none). False when
// the file is missing or ends, without a line end, before its fourth line (the amounts read
// before that stay, and the sprites and sounds are not loaded).
bool ReadPickupAmounts(const std::string& file, std::vector<int32_t>& amounts);

void LoadHpInfo(std::vector<PickupLevelInfo>& levels);
void LoadArmourInfo(std::vector<PickupLevelInfo>& levels);
// The same on the asset store's lists.
void LoadHpInfo();
void LoadArmourInfo();
