// The player's five controllers, in the order they run: input turns keys, mouse and pad into this
// frame's wishes; movement walks along the view; collision keeps the player out of walls and is
// its sense of touch; the view animator bobs the view, plays the jump and footstep sounds,
// completes weapon switches and keeps the map cell; mouse look turns the view last.
#pragma once

#include <SFML/System/Vector3.hpp>

#include "entities/entity_controller.h"

class Player;
class PlayerMovementController;

class PlayerInputController : public EntityController {
public:
    PlayerInputController() : EntityController("PLAYERINPUT") {}
    // Wanted speeds, crouch and eye height, jump, weapon choice, tilt, automap and flashlight.
    // False when it stops early: no movement controller, a cutscene, input off or dead.
    bool Update(float dt) override;

    PlayerMovementController* movement = nullptr;  // looked up on the first update
    bool crouch = false;
    bool movedByKeys = false;  // keys moved the player directly this frame
    bool jumped = false;       // a jump started this frame
    bool aim = false;
    bool fire = false;
    bool reloadRequest = false;
    float speedScale = 1.0f;  // this frame's factor of the walking speed

private:
    void SelectWeapons(Player& player, float dt);
    void CycleWeapons(Player& player, float dt);
    void WantMovement(Player& player, float dt, float& strafe, float& forward);
    void KeepCrouchedUnderCeiling(Player& player);
    void FollowEyeHeight(Player& player, float dt);
    void Jump(Player& player);
    void ToggleAutomapAndFlashlight(Player& player);
};

class PlayerMovementController : public EntityController {
public:
    PlayerMovementController() : EntityController("PLAYERMOVEMENT") {}
    // Eases toward the wanted speeds, walks along the yaw, adds and damps the push velocity and
    // moves the collision shape along. Nothing without the input controller.
    bool Update(float dt) override;

    sf::Vector3f velocity;  // walking velocity of the last update; y stays 0
    float smoothStrafe = 0.0f;
    float smoothForward = 0.0f;
    float yaw = 0.0f;       // degrees; the input controller writes it before this update
    float maxSpeed = 0.0f;  // the player's walking speed, taken on the first update
    PlayerInputController* input = nullptr;
};

class PlayerCollisionController : public EntityController {
public:
    PlayerCollisionController() : EntityController("PLAYERCOLLISION") {}
    // Walls, floor, ceiling, gravity and landing, then touch: damaging cells, triggers, scenes,
    // doors, the use prompt and exits. False while the player is dead.
    bool Update(float dt) override;
};

class PlayerFPSAnimator : public EntityController {
public:
    PlayerFPSAnimator() : EntityController("PLAYERFPSANIMATOR") {}
    // False (and nothing done) while the player is dead; nothing either without the movement and
    // input controllers. Else the walk bob or the idle breathing with the jump and footstep sounds,
    // then the weapon switch and the map cell.
    bool Update(float dt) override;

    PlayerMovementController* movement = nullptr;  // looked up on the first update
    PlayerInputController* input = nullptr;

private:
    void Walk(Player& player, float dt);
    void Idle(Player& player, float dt);
    void StepSound(Player& player) const;
};

class PlayerMouseLookController : public EntityController {
public:
    PlayerMouseLookController() : EntityController("PLAYERMOUSELOOK") {}
    // Raw mouse motion or the right stick into yaw and pitch, and the weapon view's look sway.
    bool LateUpdate(float dt) override;
};
