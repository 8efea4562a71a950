#pragma once
// The type codes of the objects the map-object factory makes. -1 (no object) comes from a name
// that matched nothing; callers treat it and kNone alike.
#include <cstdint>

namespace MapObjectType {
constexpr int32_t kNothing = -1;
constexpr int32_t kEnemy = 1;
constexpr int32_t kDecoration = 2;
constexpr int32_t kAmmo = 3;    // index: weapon slot
constexpr int32_t kHp = 4;      // index: health level 0 to 3
constexpr int32_t kKey = 5;     // index: key 0 to 2
constexpr int32_t kNone = 6;    // nothing is made
constexpr int32_t kWeapon = 7;  // index: weapon slot
constexpr int32_t kArmour = 8;  // index: armour level 0 to 3
}  // namespace MapObjectType
