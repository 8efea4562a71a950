#pragma once
// "Weapons.dat": the player's weapon slots, one block of 13 lines per slot.
#include "definitions/records/definition_list.h"

struct GameInfo;

// Appends one definition per block to `weapons` (position = slot, placeholders included) with
// its pictures, textures and sounds, then applies each weapon's state file, and sets the weapon
// count of `game`. Needs a GL context. Logs to "Startup.log".
void LoadWeaponInfos(WeaponList& weapons, GameInfo& game);

// Reads the file again and copies its combat numbers into the definitions at the same slots;
// names, pictures and sounds stay as loaded. Blocks past the list are ignored.
void ReloadWeaponInfos(WeaponList& weapons);

// The same on the asset store's list and game record.
void LoadWeaponInfos();
void ReloadWeaponInfos();
