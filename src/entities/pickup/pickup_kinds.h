// The five kinds of pickup. Each holds its value, and where it has one its index, as its creator
// set them.
#pragma once

#include <cstdint>

#include "entities/pickup/pickup.h"

// Ammunition for one weapon slot; never taken while the slot is full or has no limit.
class Ammo : public Pickup {
public:
    using Pickup::Pickup;
    void Apply() override;

    int32_t value = 0;  // rounds
    int32_t index = 0;  // weapon slot
};

// A weapon: owned and switched to, or, when owned, its pickup amount of ammunition.
class WeaponPickup : public Pickup {
public:
    using Pickup::Pickup;
    void Apply() override;

    int32_t value = 0;  // weapon slot
};

// Health of one "Hp.dat" level; taken only below the player's maximum.
class Hp : public Pickup {
public:
    using Pickup::Pickup;
    void Apply() override;

    int32_t value = 0;  // points
    int32_t index = 0;  // level 0 to 3, whose sound it plays
};

// Armour of one "Armour.dat" level; taken only below the player's maximum.
class Armour : public Pickup {
public:
    using Pickup::Pickup;
    void Apply() override;

    int32_t value = 0;  // points
    int32_t index = 0;  // level 0 to 3, whose sound it plays
};

// One of the three keys.
class Key : public Pickup {
public:
    using Pickup::Pickup;
    void Apply() override;

    int32_t value = 0;  // key 0 to 2
};
