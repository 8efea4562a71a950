// "Player.dat": the player's collision radius, movement speed and, on line 3, up to four
// numbers: speed multiplier, eye height, view-bob scale and crouch eye height.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "core/text/text_lines.h"

// The values of "Player.dat".
struct PlayerStartValuesRecord {
    int32_t collisionRadius = 16;
    int32_t movementSpeed = 128;
    float speedFactor = 1.0f;  // movement speed / 128, times the speed multiplier
    float speedMultiplier = 1.0f;
};

extern PlayerStartValuesRecord PlayerStartValues;

struct PlayerHeights {
    float& eyeHeight;
    float& bobAmount;
    float& duckEyeHeight;
};

// A value that is left out or holds no number keeps what it had; each number that cannot
// be read gets one line in the log.
void ReadPlayerValues(std::istream& in, LineSource source, PlayerStartValuesRecord& values, PlayerHeights heights);

// Reads the data folder's "Player.dat" (from the pack while it is in use) into
// PlayerStartValues and the settings.
void LoadPlayerFile();
