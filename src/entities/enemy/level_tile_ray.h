#pragma once
// The running level's tile-grid ray for object code: walls and doors, not collision shapes.
#include <SFML/System/Vector3.hpp>

#include "world/map_ray_cast.h"

// Grid-form points, solid tiles only (no see-through). No running level: nothing is met.
MapRayHit LevelTileRay(const sf::Vector3f& from, const sf::Vector3f& to);
