// The start weapon and the weapon slots the player begins a game with.
#pragma once

#include <cstdint>
#include <vector>

#include <array>
#include <string>

// Weapon slots of the player; only the first "weapon count" of them are ever used.
inline constexpr int kWeaponSlots = 1024;

// Health, armour and weapons that the player takes into the next level.
struct PlayerCarryOverRecord {
    int32_t health = 100;
    int32_t currentWeapon = -1;
    int32_t armour = 0;
    std::array<int32_t, kWeaponSlots> magazine{};
    std::array<int32_t, kWeaponSlots> ammunition{};
    std::array<uint8_t, kWeaponSlots> owned{};
};

extern PlayerCarryOverRecord PlayerCarryOver;
extern std::string PlayerDefinitionName;

class GameResources;

// Only start weapon numbers 1 to 10 give a weapon (slot number - 1). Every slot below the
// weapon count gets its definition's start magazine as magazine and ammunition.
void ApplyStartWeapon(PlayerCarryOverRecord& carry, int32_t startWeapon, const std::vector<int32_t>& startMagazines);

// A new game: full health, no armour, no weapon owned and none in hand, then the start weapon.
void ResetCarryOverForNewGame(PlayerCarryOverRecord& carry, int32_t startWeapon,
                              const std::vector<int32_t>& startMagazines);

// The weapon a level's player takes in hand: the carried-over one (-1: none, the hands were empty)
// when it is carried as owned; for one that is not, the owned slot with the lowest number (-1 when
// none below the weapon count is). "give weapon" writes the carried weapon without its owned flag,
// so a restart after it would otherwise ask for a weapon the player does not have: empty hands.
int32_t CarriedWeaponInHand(const PlayerCarryOverRecord& carry, int32_t weaponCount);

// The start magazine of every weapon slot of the store, in slot order (0 for an empty slot).
std::vector<int32_t> StartMagazines(const GameResources& resources);
