// Least acting objects of a level: the kinds the level record owns in its lists until the
// entities bring their behaviour.
#pragma once

#include <cstdint>

#include "entities/decoration/decoration.h"  // the level's lists hold enemies and decorations beside these
#include "entities/enemy/enemy.h"
#include "entities/entity.h"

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
