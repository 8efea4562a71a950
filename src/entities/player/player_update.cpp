// The player's frame: what runs while alive and what while dead.
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

#include "core/math/object_math.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/player/player_sounds.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kDeathDropSpeed = 64.0f;    // units per second
constexpr float kDeadWeaponSpeed = 100.0f;  // units per second the weapon view sinks
constexpr float kDeadWeaponBottom = -1000.0f;
constexpr float kDeadEyeHeight = 24.0f;  // the camera comes to rest this high above the feet

}  // namespace

void Player::Update(float dt)
{
    if (WorldState && WorldState->consoleOpen)
        return;
    // By position: a controller may add another one.
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i]->enabled)
            controllers[i]->Update(dt);
    CheckDeath();
    HandleCheatKeys();
    if (pickupFlash > 0.0f)
        pickupFlash -= dt;
    if (damageFlash > 0.0f)
        damageFlash -= dt;
    UpdateCurrentWeapon(dt);

    if (health < 1) {
        DropDead(dt);
        return;
    }
    deathDrop = 0.0f;
    hurtCooldown = std::max(hurtCooldown - dt, 0.0f);
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i]->enabled)
            controllers[i]->LateUpdate(dt);
    pushVelocity += impulse;
    impulse = {};
    impulseSamples = 0;
    SweepWalls();
}

// Dead shows as 0; the use key, the fire button or any pad button restarts the level once.
void Player::CheckDeath()
{
    if (health >= 1)
        return;
    health = 0;
    if (!gRenderer || !gSettings || !WorldState)
        return;
    const InputState& input = gRenderer->input;
    const bool restart = input.WasKeyPressed(gSettings->use) || input.IsPadButtonDown(0xFFFF)
                         || input.MouseButtonWentDown(gSettings->fire);
    if (restart && WorldState->transitionTarget != 3)
        WorldState->ChangeState(3, "");
}

void Player::HandleCheatKeys()
{
    if (!gSettings || !gSettings->cheatKeys || !gRenderer || !gRenderer->input.hasFocus)
        return;
    const InputState& input = gRenderer->input;
    const bool shift = input.keyHeld[sf::Keyboard::LShift];
    if (shift && input.keyHeld[sf::Keyboard::LControl]) {
        if (input.WasKeyPressed(sf::Keyboard::F1))
            gSettings->aiEnabled = !gSettings->aiEnabled;
        if (input.WasKeyPressed(sf::Keyboard::F2))
            gSettings->godMode = !gSettings->godMode;
        if (input.WasKeyPressed(sf::Keyboard::F3))
            gSettings->noclip = !gSettings->noclip;
        if (input.WasKeyPressed(sf::Keyboard::F4))
            GiveEverything();
        if (input.WasKeyPressed(sf::Keyboard::F5))
            gSettings->gravity = 320.0f;
    }
    if (shift && input.keyHeld[sf::Keyboard::LAlt] && input.WasKeyPressed(sf::Keyboard::F1))
        gSettings->gravity = 320.0f;
}

// A move that went through a wall since the last update is taken back, except for the placement
// itself (the first update) and with noclip.
void Player::SweepWalls()
{
    CollisionWorld* world = RunningCollisionWorld();
    if (world && settled && !(gSettings && gSettings->noclip)) {
        const sf::Vector3f from{previousPosition.x, position.y + height, previousPosition.z};
        const sf::Vector3f to{position.x, position.y + height, position.z};
        CollisionRayHit hit;
        {
            const SolidCleared cleared(*this);
            hit = world->RayCast(from, to, 0.0f, Collision::kGroupMapGeometry, Collision::kGroupDecorations,
                                 Collision::kGroupEnemies, Collision::kGroupSpecialGeometry, false, -1, nullptr);
        }
        if (hit.hit) {
            position = previousPosition;
            pushVelocity = {};
        }
    }
    previousPosition = position;
    settled = true;
}

void Player::DropDead(float dt)
{
    if (deathDrop == 0.0f)
        PlayPlayerSound(LevelPlayerSound::Death, deathSound);
    deathDrop = MoveToward(deathDrop, kDeadEyeHeight - height, kDeathDropSpeed * dt);
    weaponBobY = MoveToward(weaponBobY, kDeadWeaponBottom, kDeadWeaponSpeed * dt);
}
