#pragma once
// The script command "weapon": a stat of the player's weapon of a number (counted from 1) and of
// its definition, e.g. "weapon damage 2 40".
#include <cstdint>
#include <string>
#include <vector>

// Arguments: the stat word, the weapon number, the value. 1 when applied, 0 for a refusal (an
// unknown word, a number naming no weapon, too few arguments).
int32_t RunWeaponCommand(const std::vector<std::string>& arguments);
