// Owning and choosing weapons. Slot numbers come from saves, the carried-over state and scripts,
// so one outside the slots or past the definitions changes nothing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/math/saturating_int.h"
#include "definitions/records/entity_info.h"
#include "entities/player/player.h"
#include "entities/player/player_weapon_switch.h"

namespace {

bool InDefinedSlot(int32_t index)
{
    return index >= 0 && index < WeaponDefinitionCount();
}

// A switch waits for a calm weapon.
bool Calm(const Weapon& weapon)
{
    const std::string name = weapon.currentState ? weapon.currentState->name : std::string();
    return name == "IDLE" || name.starts_with("WALK");
}

// The weapon in hand lowers itself through its own "HOLSTER" state when it has one.
void HolsterInHand(Player& player)
{
    Weapon* inHand = WeaponInHand(&player);
    if (inHand && inHand->SetState("HOLSTER", false, false)) {
        player.holstering = true;
        player.switchDirection = 0;
    }
}

void AddPickupAmount(Weapon& weapon)
{
    const int32_t amount = weapon.definition ? weapon.definition->ammo : 0;
    weapon.ammo = ClampedInt32(static_cast<int64_t>(weapon.ammo) + amount);
    if (weapon.ammo > weapon.maxAmmo)
        weapon.ammo = weapon.maxAmmo;
}

}  // namespace

void Player::SelectWeapon(int32_t index)
{
    if (!InDefinedSlot(index) || index == currentWeapon || !weapons[static_cast<std::size_t>(index)].owned)
        return;
    if (const Weapon* inHand = WeaponInHand(this); inHand && !Calm(*inHand))
        return;
    switchDirection = -1;
    HolsterInHand(*this);
    pendingWeapon = index;
}

void Player::GiveWeapon(int32_t index)
{
    if (!IsUsableSlot(*this, index))
        return;
    Weapon& weapon = weapons[static_cast<std::size_t>(index)];
    if (weapon.owned) {
        AddPickupAmount(weapon);
        return;
    }
    weapon.owned = true;
    pendingWeapon = index;
    switchDirection = -1;
    weapon.magazine = std::min(weapon.ammo, weapon.magazineSize);
    if (weapon.magazineSize == 0)
        AddPickupAmount(weapon);
    HolsterInHand(*this);
}

void Player::GiveEverything()
{
    for (int32_t k = 0; k < WeaponDefinitionCount(); ++k) {
        Weapon& weapon = weapons[static_cast<std::size_t>(k)];
        if (!weapon.available)
            continue;
        weapon.owned = true;
        weapon.ammo = weapon.maxAmmo;
    }
    keys = {true, true, true};
}
