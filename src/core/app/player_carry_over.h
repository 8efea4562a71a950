// The start weapon and the weapon slots the player begins a game with.
#pragma once

#include <cstdint>
#include <vector>

#include "core/app/globals.h"

class GameResources;

// Only start weapon numbers 1 to 10 give a weapon (slot number - 1). Every slot below the
// weapon count gets its definition's start magazine as magazine and ammunition.
void ApplyStartWeapon(PlayerCarryOverRecord& carry, int32_t startWeapon,
                      const std::vector<int32_t>& startMagazines);

// A new game: full health, no armour, no weapon owned and none in hand, then the start weapon.
void ResetCarryOverForNewGame(PlayerCarryOverRecord& carry, int32_t startWeapon,
                              const std::vector<int32_t>& startMagazines);

// The start magazine of every weapon slot of the store, in slot order (0 for an empty slot).
std::vector<int32_t> StartMagazines(const GameResources& resources);
