/*
 * Creates the pickups of a level and hands them to the map's list. The public makers differ only
 * in the type, the log entry and the number of valid indices they pass to MakePickup, which
 * checks, logs, builds and stores. The map owns the result; callers get a plain pointer to adjust
 * it.
 */
#include "entities/map_object_creators.h"

#include <memory>
#include <utility>

#include "definitions/store/game_resources.h"
#include "entities/entity_call_log.h"
#include "entities/level_objects_stub.h"
#include "world/map.h"

namespace {

Pickup* MakePickup(Map& map, EntityCallKind call, PickupType type, int32_t index, int32_t count, int32_t mapCode,
                   float x, float z)
{
    const bool valid = index >= 0 && index < count;
    // Logged before the check, so a refused request also leaves an entry, marked invalid.
    EntityCallLog.push_back({call, index, mapCode, x, z, valid});
    if (!valid)
        return nullptr;
    auto pickup = std::make_unique<Pickup>(type, index);
    pickup->position = {x, 0.0f, z};
    pickup->mapCode = mapCode;
    // Taken before the move, which leaves the unique_ptr empty.
    Pickup* placed = pickup.get();
    map.pickups.push_back(std::move(pickup));
    return placed;
}

int32_t WeaponSlots()
{
    // Without loaded resources the count is 0, so every weapon slot is refused.
    return gGameResources ? static_cast<int32_t>(gGameResources->weapons.size()) : 0;
}

constexpr int32_t kPickupLevels = 4;
constexpr int32_t kKeys = 3;

}  // namespace

Pickup* CreateAmmoPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z)
{
    return MakePickup(map, EntityCallKind::AmmoPickup, PickupType::Ammo, weaponSlot, WeaponSlots(), mapCode, x, z);
}

Pickup* CreateWeaponPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z)
{
    return MakePickup(map, EntityCallKind::WeaponPickup, PickupType::Weapon, weaponSlot, WeaponSlots(), mapCode, x, z);
}

Pickup* CreateHpPickup(Map& map, int32_t level, int32_t mapCode, float x, float z)
{
    return MakePickup(map, EntityCallKind::HpPickup, PickupType::Hp, level, kPickupLevels, mapCode, x, z);
}

Pickup* CreateArmourPickup(Map& map, int32_t level, int32_t mapCode, float x, float z)
{
    return MakePickup(map, EntityCallKind::ArmourPickup, PickupType::Armour, level, kPickupLevels, mapCode, x, z);
}

Pickup* CreateKeyPickup(Map& map, int32_t key, int32_t mapCode, float x, float z)
{
    return MakePickup(map, EntityCallKind::KeyPickup, PickupType::Key, key, kKeys, mapCode, x, z);
}
