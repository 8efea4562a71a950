#pragma once
// An object name as designers write it in frame actions and script commands, turned into what the
// factory makes from it.
#include <cstdint>
#include <string>

#include "entities/factory/map_object_type.h"

struct MapObjectRef {
    int32_t type = MapObjectType::kNothing;
    int32_t index = -1;
};

// The first rule that matches decides: an enemy definition's name, then a decoration's (exact,
// case-sensitive; the definition's id), then "Ammo" or "Weapon" and a number 1 to 1024 (its
// floor less 1 is the weapon slot), "Key1" to "Key3", "Hp1" to "Hp4", "Armour1" to "Armour4".
// Anything else, and an "Ammo" or "Weapon" number outside 1 to 1024, gives (-1, -1).
MapObjectRef ResolveObjectName(const std::string& name);
