// How wide a way an open door leaves through its cell, and the level build's line for a door that
// the level's player does not fit through.
#pragma once

#include <cstdint>

class Door;
class Map;

// A framed door's posts stand this wide at both edges of its cell, across the passage.
inline constexpr float kDoorFramePost = 12.0f;

// The width of the way through an open door of this type: the cell's 64 units less what the open
// leaf and a swinging door's frame keep of it.
float OpenDoorPassage(int32_t doorType);

// One "Startup.log" line, naming the level and the door's cell, when the level's player is wider
// than the door's passage.
void LogDoorTooNarrow(const Map& map, const Door& door);
