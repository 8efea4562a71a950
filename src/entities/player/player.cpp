/*
 * Gives the player its starting values, sounds and controllers, hands the sounds back at the end,
 * and finds the weapon in hand. The controllers added in the constructor do the work of each frame
 * and share the player's fields. The lookup checks the slot index in one place, so the camera and
 * input code need only test its result for null.
 */
#include "entities/player/player.h"

#include "core/pack/data_pack.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "entities/camera_directions.h"
#include "entities/player/player_controllers.h"
#include "entities/shadow/blob_shadow.h"
#include "media/renderer/renderer.h"

Player::Player()
{
    kind = EntityKind::kPlayer;
    health = 100;
    height = gSettings ? gSettings->eyeHeight : 42.0f;
    radius = static_cast<float>(PlayerStartValues.collisionRadius);
    // Built from the radius, so it has to come after it: a radius of 16 gives a reach of 40.
    useReach = radius + 24.0f;
    moveSpeed = static_cast<float>(PlayerStartValues.movementSpeed);

    stepSound = LoadSound(DataFolder + "Sounds/PlayerStep.wav");
    deathSound = LoadSound(DataFolder + "Sounds/PlayerDeath.wav");
    hurtSound = LoadSound(DataFolder + "Sounds/PlayerHurt.wav");
    jumpSound = LoadSound(DataFolder + "Sounds/PlayerJump.wav");
    landSound = LoadSound(DataFolder + "Sounds/PlayerLand.wav");
    flashlightSound = LoadSound(DataFolder + "Sounds/Flashlight.wav");

    AddController(new PlayerInputController);
    AddController(new PlayerMovementController);
    AddController(new PlayerCollisionController);
    AddController(new PlayerFPSAnimator);
    AddController(new PlayerMouseLookController);
    // With the towel type the player still gets a blob; with the flat type it gets none.
    if (gSettings && gSettings->drawshadows && (gSettings->shadowstype == 0 || gSettings->shadowstype == 2))
        blobShadow = static_cast<ShadowController*>(AddController(new BlobShadowController("BLOBSHADOW")));
}

Player::~Player()
{
    // A sound loaded in the constructor has to be named here too, or it is never handed back.
    for (Sound* sound : {stepSound, deathSound, hurtSound, jumpSound, landSound, flashlightSound})
        ReleaseSound(sound);
}

sf::Vector3f Player::GetCameraRotation() const
{
    return ViewDirection();
}

const Weapon* WeaponInHand(const Player* player)
{
    if (!player || player->currentWeapon < 0
        || static_cast<std::size_t>(player->currentWeapon) >= player->weapons.size())
        return nullptr;
    return &player->weapons[static_cast<std::size_t>(player->currentWeapon)];
}

Weapon* WeaponInHand(Player* player)
{
    // The inner cast picks the const overload; without it this function would call itself forever.
    // Dropping const again is allowed because the caller's player was not const.
    return const_cast<Weapon*>(WeaponInHand(static_cast<const Player*>(player)));
}
