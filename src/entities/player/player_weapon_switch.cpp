// Handing the weapon over: lowering the old one (or its "HOLSTER" state), taking the pending one
// and raising it (or its "DRAW" state); and the per-frame update of the weapon in hand.
#include "entities/player/player_weapon_switch.h"

#include <string>

#include "entities/player/player.h"
#include "entities/object_sound.h"
#include "media/renderer/renderer.h"

namespace {

constexpr float kSwitchSpeed = 3000.0f;  // units per second: 0.2 s from raised to lowered
constexpr float kLowered = -600.0f;

std::string StateName(const Weapon& weapon)
{
    return weapon.currentState ? weapon.currentState->name : std::string();
}

void PlayDrawSound(const Weapon& weapon)
{
    PlayObjectSound(weapon.cockSound, {0.0f, 0.0f, 0.0f});
}

// The pending weapon becomes the one in hand.
Weapon* TakePending(Player& player)
{
    player.currentWeapon = player.pendingWeapon;
    return WeaponInHand(&player);
}

void FinishHolster(Player& player)
{
    player.holstering = false;
    Weapon* taken = TakePending(player);
    if (!taken)
        return;
    if (taken->SetState("DRAW", false, false)) {
        player.switchOffset = 0.0f;
        player.switchDirection = 0;
        player.drawing = true;
        PlayDrawSound(*taken);
    } else {
        player.switchOffset = kLowered;
        player.switchDirection = 1;
    }
}

}  // namespace

void StepWeaponSwitch(Player& player, float dt)
{
    if (player.switchDirection != 0) {
        player.switchOffset += static_cast<float>(player.switchDirection) * dt * kSwitchSpeed;
        if (player.switchOffset > 0.0f) {
            player.switchOffset = 0.0f;
            player.switchDirection = 0;
        }
    }
    if (const Weapon* inHand = WeaponInHand(&player)) {
        const std::string state = StateName(*inHand);
        if (state == "ATTACK") {
            player.switchDirection = 0;
            player.switchOffset = 0.0f;
        } else if (player.holstering) {
            if (state != "HOLSTER")
                FinishHolster(player);
        } else if (player.drawing && state == "IDLE") {
            player.holstering = false;
            player.drawing = false;
            TakePending(player);
            player.switchDirection = 0;
            player.switchOffset = 0.0f;
        }
    }
    if (player.switchOffset < kLowered) {
        player.switchOffset = kLowered;
        player.switchDirection = 1;
        if (Weapon* taken = TakePending(player)) {
            if (taken->SetState("DRAW", false, false)) {
                player.switchOffset = 0.0f;
                player.switchDirection = 0;
                player.drawing = true;
            }
            PlayDrawSound(*taken);
        }
    }
}

void Player::UpdateCurrentWeapon(float dt)
{
    Weapon* weapon = WeaponInHand(this);
    if (!weapon)
        return;
    weapon->position = {position.x, gRenderer ? gRenderer->cameraPosition[1] : position.y, position.z};
    weapon->rotation = rotation;
    weapon->Update(dt);
    weapon->switchOffset.x = weapon->bobFactor * switchOffset + weaponBobX * 16.0f;
    weapon->switchOffset.y = weapon->bobFactor * 0.00125f * switchOffset * switchOffset - weaponBobY * 14.0f;
}
