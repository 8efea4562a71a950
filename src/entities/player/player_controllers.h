// The player's five controllers, in the order they run. Input, movement, collision and mouse look
// bring their behaviour later; the view animator bobs the view, plays the jump and footstep sounds,
// completes weapon switches and keeps the player's map cell.
#pragma once

#include <SFML/System/Vector3.hpp>

#include "entities/entity_controller.h"

class Player;

class PlayerInputController : public EntityController {
public:
    PlayerInputController() : EntityController("PLAYERINPUT") {}

    bool crouch = false;
    bool jumped = false;      // a jump started this frame
    float speedScale = 1.0f;  // this frame's factor of the walking speed
};

class PlayerMovementController : public EntityController {
public:
    PlayerMovementController() : EntityController("PLAYERMOVEMENT") {}

    sf::Vector3f velocity;  // walking velocity of the last update; y stays 0
};

class PlayerCollisionController : public EntityController {
public:
    PlayerCollisionController() : EntityController("PLAYERCOLLISION") {}
};

class PlayerFPSAnimator : public EntityController {
public:
    PlayerFPSAnimator() : EntityController("PLAYERFPSANIMATOR") {}
    // False (and nothing done) while the player is dead; else the walk bob or the idle breathing
    // with the jump and footstep sounds, then the weapon switch and the map cell.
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
};
