// The values a map's object layer (layer 2) and thing layer (layer 5) give a cell, for every part of
// the level that reads them: the build, the storey meshes and the log lines that name them.
#pragma once

#include <cstdint>
#include <string>

namespace MapCode {

// Object layer.
inline constexpr int32_t kEnemy = 7;
inline constexpr int32_t kPlayerStart = 9;
inline constexpr int32_t kKeyFirst = 10;
inline constexpr int32_t kKeyLast = 12;
inline constexpr int32_t kWeapon = 17;
inline constexpr int32_t kDecoration = 18;
inline constexpr int32_t kAmmo = 19;
inline constexpr int32_t kHpFirst = 20;
inline constexpr int32_t kHpLast = 23;
inline constexpr int32_t kCellTriggerFirst = 25;
inline constexpr int32_t kCellTriggerLast = 34;
inline constexpr int32_t kGreyLightFirst = 55;
inline constexpr int32_t kGreyLightLast = 57;
inline constexpr int32_t kLevelLightFirst = 61;
inline constexpr int32_t kLevelLightLast = 63;
inline constexpr int32_t kArmourFirst = 67;
inline constexpr int32_t kArmourLast = 70;

// Thing layer.
inline constexpr int32_t kDoor = 13;
inline constexpr int32_t kExit = 24;
inline constexpr int32_t kKeyDoorFirst = 35;
inline constexpr int32_t kKeyDoorLast = 37;
inline constexpr int32_t kDiagonalFirst = 38;
inline constexpr int32_t kDiagonalLast = 41;
inline constexpr int32_t kPointTriggerFirst = 42;
inline constexpr int32_t kPointTriggerLast = 51;
inline constexpr int32_t kLowBlockFirst = 52;
inline constexpr int32_t kLowBlockLast = 54;
inline constexpr int32_t kThinWallAlongZ = 58;
inline constexpr int32_t kThinWallAlongX = 59;
inline constexpr int32_t kInvisibleBlock = 60;
inline constexpr int32_t kHurtCell = 64;
inline constexpr int32_t kEnemyBarrier = 66;

constexpr bool IsDoor(int32_t thing)
{
    return thing == kDoor || (thing >= kKeyDoorFirst && thing <= kKeyDoorLast);
}

// For the log: `enemy "Wisp"`, `key 2`, `cell trigger 0`; `object 99` for a value that builds
// nothing. param is the cell's object parameter (an enemy, decoration or weapon).
std::string ObjectName(int32_t object, int32_t param);
// `door`, `the exit`, `point trigger 3`; `thing 99` for a value that builds nothing.
std::string ThingName(int32_t thing);

}  // namespace MapCode
