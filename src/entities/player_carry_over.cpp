/*
 * Fills and reads the record of health, armour and weapons that outlives a level. StartMagazines
 * turns the definitions into a list whose length decides how many slots the other functions write.
 * A new game clears the record first and then applies the start weapon, an order that keeps the
 * new owned flag from being wiped.
 */
#include "entities/player_carry_over.h"

#include <algorithm>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"

namespace {
size_t UsedSlots(const std::vector<int32_t>& startMagazines)
{
    return std::min(startMagazines.size(), static_cast<size_t>(kWeaponSlots));
}
}  // namespace

PlayerCarryOverRecord PlayerCarryOver;
std::string PlayerDefinitionName = "Player";

void ApplyStartWeapon(PlayerCarryOverRecord& carry, int32_t startWeapon, const std::vector<int32_t>& startMagazines)
{
    if (startWeapon >= 1 && startWeapon <= 10) {
        // Start weapon 3 marks slot 2 as owned and puts it in hand; 0 or 11 leaves both untouched.
        carry.owned[startWeapon - 1] = 1;
        carry.currentWeapon = startWeapon - 1;
    }
    for (size_t i = 0; i < UsedSlots(startMagazines); ++i) {
        carry.magazine[i] = startMagazines[i];
        carry.ammunition[i] = startMagazines[i];
    }
}

void ResetCarryOverForNewGame(PlayerCarryOverRecord& carry, int32_t startWeapon,
                              const std::vector<int32_t>& startMagazines)
{
    carry.health = 100;
    carry.armour = 0;
    for (size_t i = 0; i < UsedSlots(startMagazines); ++i)
        carry.owned[i] = 0;
    // Without a valid start weapon the previous game's weapon must not stay in hand:
    // its owned flag has just been cleared.
    carry.currentWeapon = -1;
    ApplyStartWeapon(carry, startWeapon, startMagazines);
}

int32_t CarriedWeaponInHand(const PlayerCarryOverRecord& carry, int32_t weaponCount)
{
    const int32_t slots = std::clamp(weaponCount, 0, kWeaponSlots);
    const auto owned = [&](int32_t slot) { return carry.owned[static_cast<size_t>(slot)] != 0; };
    // A negative weapon passes through unchanged. If slot 4 is carried but not owned while 1 and 6
    // are, the loop below returns 1.
    if (carry.currentWeapon < 0 || (carry.currentWeapon < slots && owned(carry.currentWeapon)))
        return carry.currentWeapon;
    for (int32_t slot = 0; slot < slots; ++slot)
        if (owned(slot))
            return slot;
    return -1;
}

std::vector<int32_t> StartMagazines(const GameResources& resources)
{
    std::vector<int32_t> magazines;
    // An empty entry still adds a 0, so that list positions stay equal to slot numbers.
    for (const auto& info : resources.weapons)
        magazines.push_back(info ? info->magazine : 0);
    return magazines;
}
