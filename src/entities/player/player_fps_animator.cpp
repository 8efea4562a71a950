// The first-person view's life: the walk bob of camera and weapon with its footsteps, the idle
// breathing, the jump sound, then the weapon switch and the map cell.
#include <algorithm>
#include <cmath>

#include "core/math/degrees.h"
#include "core/math/exact_blend.h"
#include "core/math/object_math.h"
#include "core/math/saturating_int.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_sounds.h"
#include "entities/player/player_weapon_switch.h"
#include "entities/running_level.h"
#include "world/map.h"

namespace {

constexpr float kHalfDegreesToRadians = 0.008726389f;
constexpr float kBobDegreesPerSecond = 780.0f;
constexpr float kBreathDegreesPerSecond = 90.0f;
constexpr float kPhaseWrap = 720.0f;
constexpr float kWalkBlendPerSecond = 4.0f;
constexpr float kVerticalSettle = 13.0f;  // per second, back to rest
constexpr float kSideSettle = 26.0f;
constexpr float kBreathDepth = 0.125f;
constexpr float kFallingStepLimit = -20.0f;  // faster downward, a landing is on its way: no step

float WrapPhase(float phase)
{
    return phase > kPhaseWrap ? phase - kPhaseWrap : phase;
}

float Length(const sf::Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The weapon in hand's look-inertia factor when it shows a view model, else 1.
float ViewModelFactor(const Player& player)
{
    const Weapon* weapon = WeaponInHand(&player);
    return weapon != nullptr && weapon->hasViewModel ? weapon->inertiaScale : 1.0f;
}

bool RetroView()
{
    const Map* map = RunningLevel();
    return map != nullptr && map->playerRetro;
}

bool WeaponBobShown()
{
    return gSettings->weaponbob && !RetroView();
}

}  // namespace

bool PlayerFPSAnimator::Update(float dt)
{
    auto* player = dynamic_cast<Player*>(owner);
    if (!player)
        return true;
    if (!started) {
        movement = dynamic_cast<PlayerMovementController*>(owner->GetController("PLAYERMOVEMENT"));
        input = dynamic_cast<PlayerInputController*>(owner->GetController("PLAYERINPUT"));
        started = true;
    }
    // Walking, jumping and the speed scale live with those two: without either there is nothing
    // to animate by.
    if (movement == nullptr || input == nullptr)
        return true;
    if (player->health < 1)
        return false;
    if (player->inputEnabled) {
        if (input->jumped)
            PlayPlayerSound(LevelPlayerSound::Jump, player->jumpSound);
        const bool walking = Length(movement->velocity) > 0.0f && !player->jumping;
        if (walking)
            Walk(*player, dt);
        else
            Idle(*player, dt);
    }
    StepWeaponSwitch(*player, dt);
    // The player keeps z growing with the map rows, unlike the other objects.
    player->cellX = SaturatingInt32(std::floor(player->position.x / 64.0f));
    player->cellZ = SaturatingInt32(std::floor(player->position.z / 64.0f));
    return true;
}

void PlayerFPSAnimator::Walk(Player& player, float dt)
{
    const float amplitude = gSettings->bobAmount;
    const float speedScale = input->speedScale;
    const float k = ViewModelFactor(player);
    player.walkBlend = std::min(player.walkBlend + kWalkBlendPerSecond * dt, 1.0f);
    player.bobPhase =
        WrapPhase(player.bobPhase + dt * kBobDegreesPerSecond * PlayerStartValues.speedFactor * speedScale);
    player.bobVertical = std::sin(player.bobPhase * kDegreesToRadians) * amplitude;
    player.bobSide = 2.0f * std::cos((player.bobPhase - 180.0f) * kHalfDegreesToRadians) * amplitude;
    const float target =
        2.0f * std::fabs(std::sin(player.bobPhase * kHalfDegreesToRadians + kQuarterTurnRadians)) * amplitude;
    player.weaponBobY = ExactBlend(player.weaponBobY, target, player.walkBlend) * k;
    player.weaponBobX = -(player.bobSide * k);
    if (!WeaponBobShown()) {
        player.weaponBobY = 0.0f;
        player.weaponBobX = 0.0f;
    }
    // One step each time the bob sinks through half its depth; rising above 0 re-arms it.
    if (player.bobVertical < amplitude * -0.5f && !player.stepLatch) {
        StepSound(player);
        player.stepLatch = true;
    }
    if (player.bobVertical > 0.0f)
        player.stepLatch = false;
    player.breath = MoveToward(player.breath, 0.0f, kVerticalSettle * dt);
    player.idlePhase = 0.0f;
}

void PlayerFPSAnimator::Idle(Player& player, float dt)
{
    player.bobPhase = 0.0f;
    player.walkBlend = std::max(player.walkBlend - kWalkBlendPerSecond * dt, 0.0f);
    player.idlePhase = WrapPhase(player.idlePhase + dt * kBreathDegreesPerSecond);
    player.breath = std::sin(player.idlePhase * kDegreesToRadians) * kBreathDepth;
    player.bobVertical = MoveToward(player.bobVertical, 0.0f, kVerticalSettle * dt);
    player.bobSide = MoveToward(player.bobSide, 0.0f, kSideSettle * dt);
    player.weaponBobY = ExactBlend(player.weaponBobY, -player.breath, 1.0f - player.walkBlend);
    player.weaponBobX = MoveToward(player.weaponBobX, 0.0f, kSideSettle * dt);
    if (!WeaponBobShown()) {
        player.weaponBobY = 0.0f;
        player.weaponBobX = 0.0f;
    }
}

void PlayerFPSAnimator::StepSound(Player& player) const
{
    const Map* map = RunningLevel();
    const bool crouchWalk = input->crouch && gSettings->duckAllowed;
    const bool footsteps = map == nullptr || map->playerSteps;
    if (crouchWalk || !gSettings->stepssound || !footsteps || player.verticalVelocity < kFallingStepLimit)
        return;
    PlayPlayerSound(LevelPlayerSound::Step, player.stepSound);
}
