/*
 * Finds weapon, health and armour definitions by position in the global store, giving null when
 * the store is absent or the number is out of range. Callers must therefore check the result
 * before reading it.
 */
#include "entities/pickup/pickup_definitions.h"

#include <vector>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player_weapon_switch.h"

namespace {

// "Hp.dat" and "Armour.dat" may hold fewer than four levels.
PickupLevelInfo* LevelAt(std::vector<PickupLevelInfo>& levels, int32_t level)
{
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size())
        return nullptr;
    // Points into the vector itself, so it lasts only while the vector is not resized.
    return &levels[static_cast<std::size_t>(level)];
}

}  // namespace

WeaponInfo* PickupWeaponDefinition(int32_t slot)
{
    if (!gGameResources || slot < 0 || slot >= WeaponDefinitionCount())
        return nullptr;
    // The store keeps ownership.
    return gGameResources->weapons[static_cast<std::size_t>(slot)].get();
}

PickupLevelInfo* HealthLevel(int32_t level)
{
    return gGameResources ? LevelAt(gGameResources->healthLevels, level) : nullptr;
}

PickupLevelInfo* ArmourLevel(int32_t level)
{
    return gGameResources ? LevelAt(gGameResources->armourLevels, level) : nullptr;
}
