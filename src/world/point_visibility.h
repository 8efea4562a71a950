// Whether an object can be seen from the eye through the tile grid, tried on five points across
// its width so that an object half behind a corner still shows.
#pragma once

#include <SFML/System/Vector3.hpp>

#include "world/map_ray_cast.h"

// Casts from point + right x size, point - right x size, the same at half the size, then point
// itself, to the eye, seeing through tiles with transparent pixels; true at the first free line.
// right is the camera's right vector (a unit vector in world space).
bool IsPointVisible(const SightLevel& level, const SightTiles& tiles, const sf::Vector3f& right,
                    const sf::Vector3f& point, const sf::Vector3f& eye, float size);
