// Small vector helpers shared by the collision shapes and the world's ray cast.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cmath>

#include "core/math/exact_blend.h"

namespace Collision {

inline float Dot(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float LengthSquared(const sf::Vector3f& v)
{
    return Dot(v, v);
}

inline float Length(const sf::Vector3f& v)
{
    return std::sqrt(LengthSquared(v));
}

inline sf::Vector3f Cross(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit vector, or the vector unchanged when it has no length.
inline sf::Vector3f Normalized(const sf::Vector3f& v)
{
    float length = Length(v);
    return length != 0.0f ? v / length : v;
}

// Exact at both ends, so a hit at a segment's end is the end point itself.
inline sf::Vector3f Lerp(const sf::Vector3f& a, const sf::Vector3f& b, float t)
{
    return {ExactBlend(a.x, b.x, t), ExactBlend(a.y, b.y, t), ExactBlend(a.z, b.z, t)};
}

inline bool IsFinite(const sf::Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace Collision
