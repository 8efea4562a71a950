// Sight lines through the level's tile grid rather than its collision shapes: a segment is
// sampled every 16 units and stops at the first solid wall tile, at the floor or outside the
// storeys. Enemies see the player with it; the drawing asks it whether an object can be seen.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/map_layer.h"

class GameResources;
class Map;

struct MapRayHit {
    sf::Vector3f point;  // the last free sample before the deciding one
    int32_t cellX = 0;   // column of the deciding sample
    int32_t cellZ = 0;   // row of the deciding sample
    bool hit = false;    // the line is blocked
    bool door = false;   // a sample met a solid door cell; cleared when a solid non-door cell blocks
};

// What a sight line reads of the level: its storeys, tile ids (0 none) and thing codes.
struct SightLevel {
    int32_t storeyCount;
    const std::vector<MapLayer>& tileLayers;
    const std::vector<MapLayer>& thingLayers;
};

// What it reads of the tile texture lists, one position per texture line.
struct SightTiles {
    const std::vector<int32_t>& kinds;    // 2 is a solid wall block
    std::size_t textureCount;             // tile values past it take the kind of line 0
    const std::vector<bool>& seeThrough;  // textures with transparent pixels
};

SightLevel SightLevelOf(const Map& map);
SightTiles SightTilesOf(const GameResources& resources);

// Samples lie at from + k x 16 along the line for k = 0, 1, ... while 16k is below its length;
// the end itself is not sampled unless it falls on them. With seeThroughAlpha, wall tiles whose
// texture has transparent pixels let the line through. A door cell within about 45 units of
// either end does not block. A line with no length, or one whose ends are not finite numbers,
// meets nothing.
MapRayHit MapRayCast(const SightLevel& level, const SightTiles& tiles, const sf::Vector3f& from, const sf::Vector3f& to,
                     bool seeThroughAlpha);
MapRayHit MapRayCastByValue(const SightLevel& level, const SightTiles& tiles, sf::Vector3f from, sf::Vector3f to,
                            bool seeThroughAlpha);
