// Process-wide state that ties the subsystems together: the game states, the frame time,
// the quit and console flags and the player values carried from level to level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class GameState;
class GameStateMenu;
class GameStateVN;
class GameState3D;

// Weapon slots of the player; only the first "weapon count" of them are ever used.
inline constexpr int kWeaponSlots = 1024;

struct FpsCounterValues {
    float seconds = 0.0f;  // accumulated frame time of the second being counted
    int32_t value = 0;     // frames per second shown by the heads-up display
};

// The values of "Player.dat".
struct PlayerStartValuesRecord {
    int32_t collisionRadius = 16;
    int32_t movementSpeed = 128;
    float speedFactor = 1.0f;      // movement speed / 128, times the speed multiplier
    float speedMultiplier = 1.0f;
};

// Health, armour and weapons that the player takes into the next level.
struct PlayerCarryOverRecord {
    int32_t health = 100;
    int32_t currentWeapon = -1;
    int32_t armour = 0;
    std::array<int32_t, kWeaponSlots> magazine{};
    std::array<int32_t, kWeaponSlots> ammunition{};
    std::array<uint8_t, kWeaponSlots> owned{};
};

extern GameState* CurrentGameState;
extern GameStateMenu* MenuState;
extern GameStateVN* VNState;
extern GameState3D* WorldState;

extern float FrameTime;        // seconds, after clamping and time scale
extern bool QuitRequested;     // the menu's "exit"
extern bool ConsoleAllowed;    // "-console" was given
extern FpsCounterValues FpsCounter;
extern PlayerStartValuesRecord PlayerStartValues;
extern PlayerCarryOverRecord PlayerCarryOver;
extern std::string PlayerDefinitionName;
extern std::array<std::string, 4> CheckboxGlyphs;
