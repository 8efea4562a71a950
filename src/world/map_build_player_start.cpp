// The player's start: where the level puts the player and what it carries in from the last level.
#include <algorithm>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/player_carry_over.h"
#include "world/collision/collision_shape.h"
#include "world/map.h"
#include "world/map_build_cell.h"

void PlacePlayerStart(const BuildCell& cell)
{
    // The map's player must exist before its start cell is built. A second start cell would move
    // the same player again, so the last one built decides the position.
    Player& player = *cell.map.player;
    player.position = {cell.cx, cell.floorY, cell.cz};
    if (player.shape)
        player.shape->position = player.position;

    // The count comes from the game data, so it is held to the slots there are; without resources
    // it is 0 and both weapon loops are skipped.
    const int32_t weaponCount =
        std::clamp(gGameResources ? gGameResources->gameInfo.weaponCount : 0, 0, static_cast<int32_t>(kWeaponSlots));
    // The player and its weapons borrow pointers into this map, which must outlive their use.
    player.tileLayers = &cell.map.tileLayers;
    for (int32_t slot = 0; slot < weaponCount; ++slot) {
        player.weapons[static_cast<std::size_t>(slot)].tileLayers = &cell.map.tileLayers;
        player.weapons[static_cast<std::size_t>(slot)].entities = &cell.map.entities;
    }
    player.SetupWeapons();

    if (gSettings && gGameResources) {
        gSettings->jumpAllowed = gGameResources->gameInfo.jumpEnabled;
        gSettings->duckAllowed = gGameResources->gameInfo.crouchEnabled;
    }

    player.health = PlayerCarryOver.health;
    player.armour = PlayerCarryOver.armour;
    // Written after SetupWeapons, so the carried values are the ones that stand.
    for (int32_t slot = 0; slot < weaponCount; ++slot) {
        Weapon& weapon = player.weapons[static_cast<std::size_t>(slot)];
        const std::size_t i = static_cast<std::size_t>(slot);
        weapon.magazine = PlayerCarryOver.magazine[i];
        weapon.ammo = PlayerCarryOver.ammunition[i];
        weapon.owned = PlayerCarryOver.owned[i] != 0;
    }
    // Comes last, when ownership and ammunition are already filled in.
    player.SelectWeapon(CarriedWeaponInHand(PlayerCarryOver, weaponCount));
}
