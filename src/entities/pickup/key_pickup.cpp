/*
 * Marks the key numbered by value as held and uses up the pickup, even when the player already has
 * that key.
 */
#include "definitions/store/game_resources.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player.h"

void Key::Apply()
{
    if (!player || value < 0 || static_cast<std::size_t>(value) >= player->keys.size())
        return;
    player->keys[static_cast<std::size_t>(value)] = true;
    UseUp(gGameResources ? gGameResources->keySounds[static_cast<std::size_t>(value)] : nullptr);
}
