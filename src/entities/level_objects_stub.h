// Least acting objects of a level: the kinds the level record owns in its lists until the
// entities bring their behaviour.
#pragma once

#include "entities/entity_stub.h"

class Door : public Entity {
public:
    Door() { kind = 12; }
};

class Pickup : public Entity {
public:
    bool taken = false;
};

class Projectile : public Entity {};

class Explosion : public Entity {};
