// The five pickup creators: one pickup of its kind around a sprite from the definitions, in the
// level's pickup list, sized from its image, with the "Models.dat" model of its key when there is
// one. An index that names nothing makes nothing.
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "definitions/records/entity_info.h"
#include "definitions/records/pickup_level_info.h"
#include "definitions/store/game_resources.h"
#include "entities/factory/map_object_type.h"
#include "entities/factory/missing_first_picture.h"
#include "entities/map_object_creators.h"
#include "entities/pickup/pickup_definitions.h"
#include "entities/pickup/pickup_kinds.h"
#include "media/models/model.h"
#include "media/models/model_info.h"
#include "world/map.h"

namespace {

constexpr float kWidthShare = 0.285714f;  // of the image's pixels
constexpr float kMinimumWidth = 12.0f;
constexpr float kModelLoadScale = 0.1f;  // only the MDL kind reads it
constexpr int32_t kKeys = 3;

// The model of the table's entry under the key, loaded once per entry from the entry's file with
// the prefix in front; null without an entry, for "none" or when the file does not load.
Model* PickupModel(std::map<std::string, ModelInfo>& table, const std::string& key, const std::string& prefix)
{
    const auto found = table.find(key);
    if (found == table.end() || found->second.modelName == "none")
        return nullptr;
    ModelInfo& entry = found->second;
    entry.GetModel(prefix + entry.modelName, kModelLoadScale);
    Model* model = entry.cachedModel.get();
    if (model)
        model->definition = &entry;
    return model;
}

// Made around the image at (x, 0, z), z as stored, and appended to the level's pickups. A missing
// image leaves an empty quad and the narrowest width.
template <typename Kind>
Kind& MakePickup(Map& map, const sf::Texture* image, float widthFactor, int32_t mapCode, float x, float z)
{
    auto made = std::make_unique<Kind>(image);
    Kind& pickup = *made;
    map.pickups.push_back(std::move(made));
    pickup.position = {x, 0.0f, z};
    pickup.player = map.player.get();
    pickup.mapCode = mapCode;
    const float pixels = image ? static_cast<float>(image->getSize().x) : 0.0f;
    pickup.width = std::max(pixels * kWidthShare * widthFactor, kMinimumWidth);
    return pickup;
}

void Finish(Pickup& pickup, Model* model, int32_t type, int32_t index)
{
    pickup.model = model;
    pickup.spawnType = type;
    pickup.spawnIndex = index;
}

Model* ItemModel(const std::string& key)
{
    return gGameResources ? PickupModel(gGameResources->itemModels, key, "") : nullptr;
}

// The weapon table holds every "Models.dat" line under "w", "v" and "a" + its name; each prefix
// also names the file.
Model* WeaponModel(const std::string& prefix, const std::string& name)
{
    return gGameResources ? PickupModel(gGameResources->weaponModels, prefix + name, prefix) : nullptr;
}

// Health and armour: one "Hp.dat" or "Armour.dat" level's picture and amount, the model "Hp" or
// "Armour" + the level from 1; nothing for a level the file does not hold.
template <typename Kind>
Pickup* MakeLevelPickup(Map& map, PickupLevelInfo* info, int32_t level, const std::string& name, int32_t type,
                        int32_t mapCode, float x, float z)
{
    if (!info)
        return nullptr;
    Kind& pickup = MakePickup<Kind>(map, &info->sprite, 1.0f, mapCode, x, z);
    pickup.value = info->amount;
    pickup.index = level;
    Finish(pickup, ItemModel(name + std::to_string(level + 1)), type, level);
    return &pickup;
}

}  // namespace

Pickup* CreateAmmoPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z)
{
    WeaponInfo* info = PickupWeaponDefinition(weaponSlot);
    if (!info)
        return nullptr;
    Ammo& ammo = MakePickup<Ammo>(map, &info->ammoTexture, info->pictureScale, mapCode, x, z);
    ammo.value = info->ammo;
    ammo.index = weaponSlot;
    Finish(ammo, WeaponModel("a", info->name), MapObjectType::kAmmo, weaponSlot);
    return &ammo;
}

Pickup* CreateWeaponPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z)
{
    WeaponInfo* info = PickupWeaponDefinition(weaponSlot);
    // The pickup shows the weapon's first frame; a definition without one names no weapon to give.
    // A frame whose picture is missing is an empty texture: the pickup is made but shows nothing.
    if (!info)
        return nullptr;
    const bool noFrame = info->frameTextures.empty() || !info->frameTextures.front();
    if (noFrame || info->frameTextures.front()->getSize().x == 0)
        LogMissingFirstPicture(*info, "Weapons.dat", "Sprites/Weapons/", "weapon",
                               noFrame ? "no pickup of it is placed" : "its pickups are there but not seen");
    if (noFrame)
        return nullptr;
    WeaponPickup& weapon = MakePickup<WeaponPickup>(map, info->frameTextures.front().get(), 1.0f, mapCode, x, z);
    weapon.value = weaponSlot;
    Finish(weapon, WeaponModel("w", info->name), MapObjectType::kWeapon, weaponSlot);
    return &weapon;
}

Pickup* CreateHpPickup(Map& map, int32_t level, int32_t mapCode, float x, float z)
{
    return MakeLevelPickup<Hp>(map, HealthLevel(level), level, "Hp", MapObjectType::kHp, mapCode, x, z);
}

Pickup* CreateArmourPickup(Map& map, int32_t level, int32_t mapCode, float x, float z)
{
    return MakeLevelPickup<Armour>(map, ArmourLevel(level), level, "Armour", MapObjectType::kArmour, mapCode, x, z);
}

Pickup* CreateKeyPickup(Map& map, int32_t key, int32_t mapCode, float x, float z)
{
    if (key < 0 || key >= kKeys)
        return nullptr;
    const sf::Texture* image = gGameResources ? gGameResources->keyIcons[static_cast<std::size_t>(key)].get() : nullptr;
    Key& pickup = MakePickup<Key>(map, image, 1.0f, mapCode, x, z);
    pickup.value = key;
    Finish(pickup, ItemModel("Key" + std::to_string(key + 1)), MapObjectType::kKey, key);
    return &pickup;
}
