// The player's five controllers, in the order they run. Input, movement, collision and mouse look
// bring their behaviour later; the view animator already completes weapon switches and keeps the
// player's map cell.
#pragma once

#include "entities/entity_controller.h"

class PlayerInputController : public EntityController {
public:
    PlayerInputController() : EntityController("PLAYERINPUT") {}
};

class PlayerMovementController : public EntityController {
public:
    PlayerMovementController() : EntityController("PLAYERMOVEMENT") {}
};

class PlayerCollisionController : public EntityController {
public:
    PlayerCollisionController() : EntityController("PLAYERCOLLISION") {}
};

class PlayerFPSAnimator : public EntityController {
public:
    PlayerFPSAnimator() : EntityController("PLAYERFPSANIMATOR") {}
    // False (and nothing done) while the player is dead; else the weapon switch and the map cell.
    bool Update(float dt) override;
};

class PlayerMouseLookController : public EntityController {
public:
    PlayerMouseLookController() : EntityController("PLAYERMOUSELOOK") {}
};
