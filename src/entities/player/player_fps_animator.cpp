#include <cmath>

#include "core/math/saturating_int.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_weapon_switch.h"

bool PlayerFPSAnimator::Update(float dt)
{
    auto* player = dynamic_cast<Player*>(owner);
    if (!player)
        return true;
    if (player->health < 1)
        return false;
    StepWeaponSwitch(*player, dt);
    // The player keeps z growing with the map rows, unlike the other objects.
    player->cellX = SaturatingInt32(std::floor(player->position.x / 64.0f));
    player->cellZ = SaturatingInt32(std::floor(player->position.z / 64.0f));
    return true;
}
