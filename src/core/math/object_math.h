#pragma once
// Small vector and number helpers of the object code (weapons, enemies, scripts).
#include <SFML/System/Vector3.hpp>

#include <algorithm>

// v scaled to length 1; a zero vector comes back unchanged.
sf::Vector3f Normalize(const sf::Vector3f& v);

// min + k / 100 x (max - min) for a random whole k from 0 to 99, so max itself never comes out.
float RandomRange(float min, float max);

// The angle in degrees of the horizontal direction (x, z) from the +x axis: positive when z is
// above 0, else negative (so (1, 0) gives -0 and (-1, 0) about -180). Uses the engine's own
// 180 / 3.1415 factor, so a half turn reads 180.0053: enemies and hitscan weapons aim with it.
double AngleFromVector(float x, float z);

// value moved by step toward target without passing it: below the target it rises, otherwise
// (also when already there) it falls, each clamped at the target.
inline float MoveToward(float value, float target, float step)
{
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
