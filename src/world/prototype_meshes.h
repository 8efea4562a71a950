// The prototype pieces of a level that the storey mesh builder copies into its chunks.
#pragma once

#include <cstdint>

class Map;

// Makes every prototype of the map, then splits the flat faces `subdivision` times (0 or less:
// not at all); step blocks, thin walls, door frames and half plates stay whole.
void MakePrototypeMeshes(Map& map, int32_t subdivision);
