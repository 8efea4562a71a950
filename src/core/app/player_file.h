// "Player.dat": the player's collision radius, movement speed and, on line 3, up to four
// numbers: speed multiplier, eye height, view-bob scale and crouch eye height.
#pragma once

#include <istream>
#include <string>

#include "core/app/globals.h"
#include "core/text/text_lines.h"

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
