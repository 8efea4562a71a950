// A record of what the level build asked of the entities: every creator call,
// in call order. Tests read it and clear it; nothing in the game reads it.
#pragma once

#include <cstdint>
#include <vector>

enum class EntityCallKind {
    Enemy,
    Decoration,
    AmmoPickup,
    WeaponPickup,
    HpPickup,
    ArmourPickup,
    KeyPickup,
};

struct EntityCall {
    EntityCallKind kind;
    int32_t index = 0;     // definition id, weapon slot, pickup level or key
    int32_t mapCode = -1;  // the placement number handed in
    float x = 0.0f;        // the position handed in, as the caller gave it
    float z = 0.0f;
    bool made = false;  // an object came back
};

extern std::vector<EntityCall> EntityCallLog;
