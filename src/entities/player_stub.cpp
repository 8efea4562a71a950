/*
 * Gives the player its starting sizes and speed, puts the camera at its eye and finds the weapon
 * in hand, while weapon setup and selection only leave entries in the call log.
 */
#include "entities/player_stub.h"

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "entities/entity_call_log.h"
#include "media/renderer/renderer.h"

Player::Player()
{
    kind = 8;
    health = 100;
    height = gSettings ? gSettings->eyeHeight : 42.0f;
    radius = static_cast<float>(PlayerStartValues.collisionRadius);
    // Built on the radius, which must therefore be set first.
    useReach = radius + 24.0f;
    moveSpeed = static_cast<float>(PlayerStartValues.movementSpeed);
}

void Player::SetupWeapons()
{
    EntityCallLog.push_back({EntityCallKind::SetupWeapons});
}

void Player::SelectWeapon(int32_t slot)
{
    EntityCallLog.push_back({EntityCallKind::SelectWeapon, slot});
}

void Player::UpdateCamera(float)
{
    if (!gRenderer)
        return;
    gRenderer->cameraPosition = {position.x, position.y + height, position.z};
    gRenderer->yaw = rotation.y;
    // Pitch is the renderer's own; yaw was just copied from the player, so the vectors match the
    // new view.
    const CameraVectors vectors = ComputeCameraVectors(gRenderer->pitch, gRenderer->yaw);
    gRenderer->forward = vectors.forward;
    gRenderer->right = vectors.right;
}

const Weapon* WeaponInHand(const Player* player)
{
    if (!player || player->currentWeapon < 0
        || static_cast<std::size_t>(player->currentWeapon) >= player->weapons.size())
        return nullptr;
    return &player->weapons[static_cast<std::size_t>(player->currentWeapon)];
}
