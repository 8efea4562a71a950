#include "definitions/records/entity_info.h"
#include "entities/pickup/pickup_definitions.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player.h"

void WeaponPickup::Apply()
{
    if (!player || value < 0 || static_cast<std::size_t>(value) >= player->weapons.size())
        return;
    // The sound tells a new weapon from more ammunition, so it is chosen before the weapon is given.
    const WeaponInfo* definition = PickupWeaponDefinition(value);
    Sound* sound = nullptr;
    if (definition)
        sound =
            player->weapons[static_cast<std::size_t>(value)].owned ? definition->ammoSound : definition->pickupSound;
    UseUp(sound);
    player->GiveWeapon(value);
}
