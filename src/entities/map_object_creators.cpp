#include "entities/map_object_creators.h"

#include <memory>
#include <utility>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/enemy.h"
#include "entities/entity_call_log.h"
#include "entities/level_objects_stub.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

template <typename Info>
const Info* FirstWithId(const DefinitionList<Info>& list, int32_t id)
{
    for (const Info* info : list)
        if (info && info->id == id)
            return info;
    return nullptr;
}

// A circle of the object's radius and height at its world point (z not negated), filed in the group.
void GiveCircle(Map& map, Entity& object, float x, float z, int32_t group)
{
    if (!map.collisionWorld)
        return;
    Collision::CollisionCircle* circle = map.collisionWorld->AddCircle(object.radius, object.height);
    circle->SetPosition(x, object.position.y, z, true);
    circle->owner = &object;
    map.collisionWorld->AddToGrid(circle, group);
    object.shape = circle;
}

template <typename Object>
Object* Append(std::vector<std::unique_ptr<Entity>>& list, std::unique_ptr<Object> object)
{
    Object* placed = object.get();
    list.push_back(std::move(object));
    return placed;
}

Pickup* MakePickup(Map& map, EntityCallKind call, PickupType type, int32_t index, int32_t count, int32_t mapCode,
                   float x, float z)
{
    const bool valid = index >= 0 && index < count;
    EntityCallLog.push_back({call, index, mapCode, x, z, valid});
    if (!valid)
        return nullptr;
    auto pickup = std::make_unique<Pickup>(type, index);
    pickup->position = {x, 0.0f, z};
    pickup->mapCode = mapCode;
    Pickup* placed = pickup.get();
    map.pickups.push_back(std::move(pickup));
    return placed;
}

int32_t WeaponSlots()
{
    return gGameResources ? static_cast<int32_t>(gGameResources->weapons.size()) : 0;
}

constexpr int32_t kPickupLevels = 4;
constexpr int32_t kKeys = 3;

}  // namespace

Decoration* CreateDecoration(Map& map, int32_t id, int32_t mapCode, float x, float z, float storey)
{
    const DecorationInfo* info = gGameResources ? FirstWithId(gGameResources->decorations, id) : nullptr;
    EntityCallLog.push_back({EntityCallKind::Decoration, id, mapCode, x, z, info != nullptr});
    if (!info)
        return nullptr;
    const Texture* firstImage = info->spriteTextures.empty() ? nullptr : info->spriteTextures.front().get();
    Decoration* decoration =
        Append(map.entities, std::make_unique<Decoration>(firstImage, info->scale * map.worldScale));
    decoration->position = {x, storey * 64.0f, -z};
    decoration->mapCode = mapCode;
    decoration->radius = info->radius;
    decoration->definitionName = info->name;
    GiveCircle(map, *decoration, x, z, Collision::kGroupDecorations);
    return decoration;
}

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
