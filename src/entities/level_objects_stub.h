// Least acting objects of a level: the kinds the level record owns in its lists until the
// entities bring their behaviour.
#pragma once

#include <cstdint>

#include "entities/enemy/enemy.h"  // the level's lists hold enemies beside these
#include "entities/entity.h"

class DecorationInfo;
class Texture;

class Decoration : public Entity {
public:
    explicit Decoration(const DecorationInfo* definition) : info(definition) { kind = 17; }

    const DecorationInfo* info;
};

class Door : public Entity {
public:
    // A door whose leaf shows the tile texture: a leaf 40 x 56 set in a frame for door type 2,
    // else a plain 64 x 64 leaf. The call is recorded in EntityCallLog.
    Door(const Texture* texture, int32_t doorType);

    const Texture* leafTexture = nullptr;
    int32_t doorType = 0;
    float leafWidth = 64.0f;
    float leafHeight = 64.0f;
    const Texture* leafNormalMap = nullptr;
    bool leafNormalsFlipped = false;
    const Texture* leafEmissiveMap = nullptr;
    int32_t storey = 0;
    sf::Vector3f closedPosition;  // z negated, as the position
    int32_t key = 0;              // 0 none, 1 to 3 the key that opens it
};

// What a pickup gives; the numbers are the map-object types of the factory.
enum class PickupType : int32_t { Ammo = 3, Hp = 4, Key = 5, Weapon = 7, Armour = 8 };

class Pickup : public Entity {
public:
    Pickup() = default;
    Pickup(PickupType type, int32_t index) : type(type), index(index) {}

    PickupType type = PickupType::Hp;
    int32_t index = 0;  // weapon slot, health or armour level 0 to 3, key 0 to 2
    bool taken = false;
};

class Projectile : public Entity {};

class Explosion : public Entity {};
