// Least acting objects of a level: the kinds the level record owns in its lists until the
// entities bring their behaviour.
#pragma once

#include <cstdint>

#include "entities/enemy/enemy.h"  // the level's lists hold enemies beside these
#include "entities/entity.h"

class DecorationInfo;
class Model;

// What the level's culling reads and keeps of an object beyond the Entity fields.
class LevelObject : public Entity {
public:
    Model* model = nullptr;       // absent for sprite objects
    float size = 0.0f;            // half-width: the sight and behind-camera tests reach this far aside
    float viewDepth = 999999.0f;  // along the view direction, from the last behind-camera test
};

class Decoration : public LevelObject {
public:
    explicit Decoration(const DecorationInfo* definition) : info(definition) { kind = 17; }

    const DecorationInfo* info;
    bool skipCulling = false;  // always in view range and in sight
    bool usable = false;       // a script named after it exists
    int32_t useMode = 0;
};

// What a pickup gives; the numbers are the map-object types of the factory.
enum class PickupType : int32_t { Ammo = 3, Hp = 4, Key = 5, Weapon = 7, Armour = 8 };

class Pickup : public LevelObject {
public:
    Pickup() = default;
    Pickup(PickupType type, int32_t index) : type(type), index(index) {}

    PickupType type = PickupType::Hp;
    int32_t index = 0;  // weapon slot, health or armour level 0 to 3, key 0 to 2
    bool taken = false;
};

class Projectile : public LevelObject {};
