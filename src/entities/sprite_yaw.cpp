#include "entities/sprite_yaw.h"

#include <cmath>

#include "core/math/degrees.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "media/renderer/renderer.h"

float SpriteYawTowardPlayer(const sf::Vector3f& position, const Player* player)
{
    if (gSettings != nullptr && gSettings->spritesFacePlayer && player != nullptr)
        // The player keeps z growing with the map rows; the object stores it negated.
        return std::atan2(player->position.x - position.x, player->position.z + position.z) * kDegreesPerRadian;
    return gRenderer != nullptr ? gRenderer->yaw : 0.0f;
}
