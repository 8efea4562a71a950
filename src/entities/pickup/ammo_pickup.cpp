#include <algorithm>
#include <cstdint>

#include "core/math/saturating_int.h"
#include "definitions/records/entity_info.h"
#include "entities/pickup/pickup_definitions.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player.h"

void Ammo::Apply()
{
    if (!player || index < 0 || static_cast<std::size_t>(index) >= player->weapons.size())
        return;
    Weapon& weapon = player->weapons[static_cast<std::size_t>(index)];
    // A negative maximum is unlimited ammunition, which nothing tops up.
    if (weapon.maxAmmo < 0 || weapon.ammo >= weapon.maxAmmo)
        return;
    // A slot without a usable weapon takes nothing, yet the pickup is used up.
    if (weapon.available)
        weapon.ammo = std::min(ClampedInt32(static_cast<int64_t>(weapon.ammo) + value), weapon.maxAmmo);
    const WeaponInfo* definition = PickupWeaponDefinition(index);
    UseUp(definition ? definition->ammoSound : nullptr);
}
