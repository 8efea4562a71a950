// Keys, mouse buttons and pad into the player's wishes for one frame.
#include <SFML/Window/Keyboard.hpp>

#include <cmath>

#include "core/math/object_math.h"
#include "core/settings/settings.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_input_keys.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "media/renderer/renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

using namespace PlayerKeys;

namespace {

constexpr float kTiltLean = 2.0f;     // degrees of roll while strafing
constexpr float kTiltSpeed = 10.0f;   // degrees per second
constexpr float kEyeSpeed = 164.0f;   // units per second the eye rises or sinks
constexpr float kTurnSpeed = 90.0f;   // degrees per second of key turning
constexpr float kJumpFloor = -20.0f;  // falling faster than this, no jump starts
// Added at both ends of the standing-room ray.
constexpr float kStandRoom = 2.0f;

// One press of these keys acts once however long it is held; one player, so one flag each.
bool AutomapLatch = false;
bool FlashlightLatch = false;

// On such maps the left and right keys turn the view instead of strafing; without a map they
// strafe.
bool KeyTurning()
{
    const Map* map = RunningLevel();
    return map && map->playerTurn;
}

float WorldScale()
{
    const Map* map = RunningLevel();
    return map ? map->worldScale : 1.0f;
}

}  // namespace

// Each step feeds a later one: the keys settle crouch, the ceiling test may force it, the eye
// height follows it and sets the speed scale, and only then are the wishes stored on the player.
bool PlayerInputController::Update(float dt)
{
    auto* player = dynamic_cast<Player*>(owner);
    if (!started && owner) {
        movement = dynamic_cast<PlayerMovementController*>(owner->GetController("PLAYERMOVEMENT"));
        started = true;
    }
    // Cleared before the first early return, so that a cutscene or death leaves no old jump or
    // shot for code that runs later in the frame.
    crouch = false;
    movedByKeys = false;
    jumped = false;
    fire = false;
    reloadRequest = false;
    if (!movement || !player || !gRenderer || !gSettings)
        return false;

    const Map* map = RunningLevel();
    // The cutscene return below leaves before the wishes are written again, so the last ones would
    // otherwise stay.
    if (map && map->sequenceBlocksInput) {
        player->inputStrafe = 0.0f;
        player->inputForward = 0.0f;
    }
    if (player->inCutscene)
        return false;
    // Taken before the keys turn the view, so a key turn in this update reaches the movement
    // controller in the next one.
    movement->yaw = player->rotation.y;
    // Stands ahead of the input check, so weapon choice depends on its own switch and still runs
    // with input turned off.
    if (player->selectionEnabled)
        SelectWeapons(*player, dt);
    if (!player->inputEnabled || player->health < 1) {
        player->inputStrafe = 0.0f;
        player->inputForward = 0.0f;
        return false;
    }

    const InputState& input = gRenderer->input;
    // Holding the key cancels a crouch toggled on the pad, so letting go of the key stands the
    // player up.
    if (Held(input, gSettings->duck))
        gSettings->duckToggled = false;
    if (PadNewlyDown(input, PadButton::RightThumb))
        gSettings->duckToggled = !gSettings->duckToggled;
    crouch = (Held(input, gSettings->duck) || gSettings->duckToggled) && gSettings->duckAllowed;

    fire = player->fireEnabled
           && (ButtonHeld(input, gSettings->fire) || ButtonHeld(input, gSettings->altfire)
               || PadHeld(input, PadButton::RightShoulder | PadButton::LeftShoulder));
    // An empty magazine turns the shot into a reload, if there is something to load: magazine 0 of
    // 8 with ammo 20 asks for one, with ammo 0 neither happens. Melee weapons skip the test and
    // keep firing.
    if (const Weapon* weapon = WeaponInHand(player); fire && weapon && weapon->magazine == 0 && !weapon->melee) {
        fire = false;
        if (weapon->magazine < weapon->magazineSize && weapon->magazine < weapon->ammo)
            reloadRequest = true;
    }

    float strafe = 0.0f;
    float forward = 0.0f;
    WantMovement(*player, dt, strafe, forward);
    // Has to run after crouch is read from the keys and before FollowEyeHeight uses it.
    KeepCrouchedUnderCeiling(*player);

    float tiltTarget = 0.0f;
    if (gSettings->tilt && !KeyTurning()) {
        // A stick value of -1 leans by +2, the same as the left key. A held key replaces the
        // stick's lean.
        tiltTarget = Stick(input.padState.leftX) * -kTiltLean;
        if (Held(input, gSettings->left))
            tiltTarget = kTiltLean;
        else if (Held(input, gSettings->right))
            tiltTarget = -kTiltLean;
    }
    player->tilt = MoveToward(player->tilt, tiltTarget, kTiltSpeed * dt);

    FollowEyeHeight(*player, dt);
    Jump(*player);
    // Uses the scale FollowEyeHeight has just set, so crouching slows the walk in the same frame.
    player->inputStrafe = speedScale * strafe;
    player->inputForward = speedScale * forward;

    const Weapon* weapon = WeaponInHand(player);
    // The magazine must be below both its size and the ammo: 5 of 8 with ammo 5 does not reload.
    if ((WentDown(input, gSettings->reload) || PadHeld(input, PadButton::X)) && weapon && !weapon->melee
        && weapon->magazine < weapon->magazineSize && weapon->magazine < weapon->ammo && player->fireEnabled)
        reloadRequest = true;
    ToggleAutomapAndFlashlight(*player);
    return true;
}

// Later tests win: forward and backward together walk backward.
void PlayerInputController::WantMovement(Player& player, float dt, float& strafe, float& forward)
{
    const InputState& input = gRenderer->input;
    const float speed = player.moveSpeed;
    const bool forwardHeld = Held(input, gSettings->forward);
    const bool backwardHeld = Held(input, gSettings->backward);
    const bool leftHeld = Held(input, gSettings->left);
    const bool rightHeld = Held(input, gSettings->right);
    // Left and right count here even on maps where they only turn the view.
    movedByKeys = forwardHeld || backwardHeld || leftHeld || rightHeld;
    // With key turning the stick is not read here and strafe stays 0. Otherwise the stick sets
    // both values and a held key then overwrites them, so the two never add up.
    if (!KeyTurning()) {
        strafe = Stick(input.padState.leftX) * speed;
        forward = Stick(input.padState.leftY) * speed;
    }
    if (forwardHeld)
        forward = speed;
    if (backwardHeld)
        forward = -speed;
    if (!KeyTurning()) {
        if (leftHeld)
            strafe = -speed;
        if (rightHeld)
            strafe = speed;
        return;
    }
    // At a look speed of 1, a frame of 0.1 seconds turns 9 degrees. Both keys together cancel out,
    // unlike strafing, where right wins.
    const float turn = dt * kTurnSpeed * gSettings->lookSpeedX;
    if (leftHeld)
        player.rotation.y += turn;
    if (rightHeld)
        player.rotation.y -= turn;
}

// A lowered player stands up only where the ray up to standing height has room.
void PlayerInputController::KeepCrouchedUnderCeiling(Player& player)
{
    CollisionWorld* world = RunningCollisionWorld();
    // At full height there is nothing to rise to, so no ray is cast.
    if (!world || !(player.standHeight > player.height))
        return;
    const sf::Vector3f& p = player.position;
    CollisionRayHit hit;
    {
        // The block ends this object's life right after the ray, so its effect on the player does
        // not reach the code below.
        const SolidCleared cleared(player);
        // From height 25 to a standing height of 42 the ray runs from 23 to 44 above the feet.
        hit = world->RayCast({p.x, p.y + player.height - kStandRoom, p.z},
                             {p.x, p.y + player.standHeight + kStandRoom, p.z}, 0.0f, Collision::kGroupMapGeometry, -1,
                             -1, -1, false, -1, nullptr);
    }
    if (hit.hit)
        crouch = true;
}

// Whole units only: a crouch height of 25.2 puts the eye at 25.
void PlayerInputController::FollowEyeHeight(Player& player, float dt)
{
    // Starts afresh from the player's factor each frame, so the crouch factor is applied once and
    // does not build up: 1 becomes 0.5 and stays there.
    speedScale = player.speedFactor;
    float target = std::trunc(player.standHeight);
    if (crouch) {
        target = std::trunc(gSettings->duckEyeHeight);
        speedScale *= player.crouchSpeedFactor;
    }
    // At scale 1, sinking from 42 to 25 takes about a tenth of a second.
    player.height = MoveToward(player.height, target, kEyeSpeed * WorldScale() * dt);
}

void PlayerInputController::Jump(Player& player)
{
    const InputState& input = gRenderer->input;
    // The small downward speed still allowed lets a jump start on slight drops, but not in a real
    // fall.
    if ((WentDown(input, gSettings->jump) || PadHeld(input, PadButton::A)) && !player.jumping && gSettings->jumpAllowed
        && player.verticalVelocity >= kJumpFloor) {
        player.verticalVelocity = player.jumpSpeed;
        // Blocks a second jump in the air until the collision controller clears it on landing. The
        // jumped flag lasts one update and tells the view animator to play the sound.
        player.jumping = true;
        jumped = true;
    }
}

void PlayerInputController::ToggleAutomapAndFlashlight(Player& player)
{
    const InputState& input = gRenderer->input;
    const bool automapPress =
        (WentDown(input, gSettings->map) || PadNewlyDown(input, PadButton::Back)) && gSettings->automapAllowed;
    // Called whether or not the key is down, since the latch has to see the release before the
    // next press can count.
    if (FirstFrameOf(automapPress, AutomapLatch))
        if (Map* map = RunningLevel())
            map->automapVisible = !map->automapVisible;

    // While the flashlight is locked or not allowed, a press counts as no press at all.
    const bool flashlightPress = gSettings->flashlightAllowed && !player.flashlightLocked
                                 && (WentDown(input, gSettings->flashlight) || PadNewlyDown(input, PadButton::Y));
    if (FirstFrameOf(flashlightPress, FlashlightLatch)) {
        // Objects keep z the other way round from the player.
        PlayObjectSound(player.flashlightSound, {player.position.x, player.position.y, -player.position.z});
        player.flashlightOn = !player.flashlightOn;
    }
}
