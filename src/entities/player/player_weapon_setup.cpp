// The weapon slots set up from the weapon definitions, with their view models.
#include <algorithm>
#include <string>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/player/player_weapon_switch.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"

namespace {

// View models load at five times the pickups' scale (only the MDL kind reads it).
constexpr float kViewModelLoadScale = 0.5f;

EntityState* FindState(Weapon& weapon, const char* name)
{
    for (EntityState& state : weapon.states)
        if (state.name == name)
            return &state;
    return nullptr;
}

void CopyNumbers(Weapon& weapon, const WeaponInfo& info)
{
    weapon.available = info.name.find("None") == std::string::npos && info.fireRate > 0;
    weapon.damage = info.damage;
    weapon.damageSpread = info.damageSpread;
    weapon.magazine = info.magazine;
    weapon.magazineSize = info.magazine;
    // A weapon without a magazine starts with one pickup's worth.
    weapon.ammo = info.magazine != 0 ? info.magazine : info.ammo;
    weapon.maxAmmo = info.maxAmmo;
    weapon.firesProjectiles = info.projectileWeapon;
    weapon.melee = info.melee;
    weapon.explosion = info.explosion;
    weapon.bullets = info.pellets;
    weapon.recoil = info.recoil;
    weapon.projectileSpeed = info.projectileSpeed;
    weapon.spread = info.spread;
    weapon.recoilRecovery = info.recoilRecovery;
    weapon.range = info.rangeFactor;
    weapon.flashOnShot = info.flash;
    weapon.lightColour = info.flashColour;
    weapon.projectileSize = info.projectileSize;
    weapon.viewOffset = {info.offsetX, info.offsetY, 0.0f};
}

void PointAtAssets(Weapon& weapon, WeaponInfo& info)
{
    weapon.frameTextures = &info.frameTextures;
    weapon.emissiveTextures = &info.emissiveFrameTextures;
    for (std::size_t i = 0; i < weapon.projectileTextures.size(); ++i)
        weapon.projectileTextures[i] = &info.projectileTextures[i];
    weapon.iconTexture = info.iconTexture.getSize().x > 0 ? &info.iconTexture : nullptr;
    weapon.cockSound = info.cockSound;
    weapon.missSound = info.missSound;
    weapon.projectileSound = info.projectileWeapon ? info.projectileSound : nullptr;
}

// Only the built-in states take the definition's rates: a ".states" file brings its own.
void ApplyBuiltInRates(Weapon& weapon, const WeaponInfo& info)
{
    if (info.statesFileFound)
        return;
    if (EntityState* attack = FindState(weapon, "ATTACK"))
        for (StateFrame& frame : attack->frames)
            frame.rate = static_cast<float>(info.fireRate);
    if (EntityState* reload = FindState(weapon, "RELOAD"); reload && reload->frames.size() > 2)
        reload->frames[2].rate = static_cast<float>(info.reloadRate) * 0.1f;
}

void TakeSoundsAndStates(Weapon& weapon, const WeaponInfo& info)
{
    for (Sound* sound : weapon.sounds)
        ReleaseSound(sound);
    weapon.sounds.clear();
    if (!info.statesFileFound) {
        weapon.sounds.push_back(DuplicateSound(info.fireSound));
        weapon.sounds.push_back(DuplicateSound(info.reloadSound));
        return;
    }
    for (Sound* sound : info.stateSounds)
        weapon.sounds.push_back(DuplicateSound(sound));
    std::vector<EntityState> states;
    for (const auto& [name, state] : info.states)
        states.push_back(state);
    weapon.ReplaceStates(std::move(states));
    weapon.SetState("IDLE", false, false);
}

// The "v" + name record of the weapon models. Its model is shared by every slot of that name and
// stays loaded for the level, so it is scaled only when this call loaded it: a second player
// start, or a second slot of the same name, must not scale it again.
void TakeViewModel(Weapon& weapon, const WeaponInfo& info)
{
    if (!gGameResources)
        return;
    const auto found = gGameResources->weaponModels.find("v" + info.name);
    if (found == gGameResources->weaponModels.end())
        return;
    ModelInfo& record = found->second;
    if (record.modelName == "none")
        return;
    const bool loadedBefore = static_cast<bool>(record.cachedModel);
    record.GetModel("v" + record.modelName, kViewModelLoadScale);
    Model* model = record.cachedModel.get();
    if (!model)
        return;
    if (!loadedBefore)
        model->ApplyScale(record.scale);
    weapon.viewModel = model;
    weapon.hasViewModel = true;
    weapon.viewOffset = {record.modelOffset[0], record.modelOffset[1], record.modelOffset[2]};
    weapon.bobFactor = record.viewFactorX;
    weapon.modelScale = record.scale;
    weapon.inertiaScale = record.viewFactorY;
    model->outlineWidth = (gSettings ? gSettings->outlinewidth : 0.5f) * record.outlineFactor;
    if (model->kind == 1)
        static_cast<MD3*>(model)->muzzleAsSprite = record.muzzleOnFlash;
}

}  // namespace

int32_t WeaponDefinitionCount()
{
    if (!gGameResources)
        return 0;
    return static_cast<int32_t>(std::min<std::size_t>(gGameResources->weapons.size(), kWeaponSlots));
}

bool IsUsableSlot(const Player& player, int32_t index)
{
    return index >= 0 && index < WeaponDefinitionCount() && player.weapons[static_cast<std::size_t>(index)].available;
}

void Player::SetupWeapons()
{
    const int32_t count = WeaponDefinitionCount();
    for (int32_t k = 0; k < count; ++k) {
        WeaponInfo* info = gGameResources->weapons[static_cast<std::size_t>(k)].get();
        if (!info)
            continue;
        Weapon& weapon = weapons[static_cast<std::size_t>(k)];
        CopyNumbers(weapon, *info);
        PointAtAssets(weapon, *info);
        weapon.definition = info;
        weapon.definitionIndex = k;
        ApplyBuiltInRates(weapon, *info);
        TakeSoundsAndStates(weapon, *info);
        if (weapon.available)
            TakeViewModel(weapon, *info);
    }
}
