// Handing the weapon over: lowering the old one (or its "HOLSTER" state), taking the pending one
// and raising it (or its "DRAW" state); and the per-frame update of the weapon in hand.
#include "entities/player/player_weapon_switch.h"

#include <string>

#include "entities/player/player.h"
#include "entities/object_sound.h"
#include "entities/weapon/weapon_actions.h"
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

// The weapon in hand stands at the player's eye and looks where the player looks.
void AimAtPlayer(const Player& player, Weapon& weapon)
{
    const sf::Vector3f& at = player.position;
    weapon.position = {at.x, gRenderer ? gRenderer->cameraPosition[1] : at.y, at.z};
    weapon.rotation = player.rotation;
}

// Its picture drops with the switch's offset (on a curve) and moves with the walking bob.
void OffsetBySwitch(const Player& player, Weapon& weapon)
{
    const float offset = player.switchOffset;
    weapon.switchOffset.x = weapon.bobFactor * offset + player.weaponBobX * 16.0f;
    weapon.switchOffset.y = weapon.bobFactor * 0.00125f * offset * offset - player.weaponBobY * 14.0f;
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

void RaiseWeaponAtOnce(Player& player)
{
    if (player.switchDirection != 0 || player.holstering || player.drawing) {
        player.holstering = false;
        player.drawing = false;
        player.switchDirection = 0;
        player.switchOffset = 0.0f;
        TakePending(player);
    }
    Weapon* weapon = WeaponInHand(&player);
    if (!weapon)
        return;
    AimAtPlayer(player, *weapon);
    BlendViewOffset(*weapon);
    OffsetBySwitch(player, *weapon);
}

void Player::UpdateCurrentWeapon(float dt)
{
    Weapon* weapon = WeaponInHand(this);
    if (!weapon)
        return;
    AimAtPlayer(*this, *weapon);
    weapon->Update(dt);
    OffsetBySwitch(*this, *weapon);
}
