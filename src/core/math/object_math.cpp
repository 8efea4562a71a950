/*
 * Small vector, random and angle helpers in which zero-length input is caught before any division.
 */
#include "core/math/object_math.h"

#include <cmath>

#include "core/math/random_percent.h"

namespace {
constexpr double kRadiansToDegrees = 57.29747;  // 180 / 3.1415
}

sf::Vector3f Normalize(const sf::Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return v;
    return v * (1.0f / length);
}

float RandomRange(float min, float max)
{
    return static_cast<float>(RandomPercent()) * (max - min) * 0.01f + min;
}

double AngleFromVector(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    // Zero length gives cosine 0, so the angle is about -90 instead of nan.
    const float cosine = length == 0.0f ? 0.0f : x / length;
    const double angle = static_cast<double>(std::acos(cosine)) * kRadiansToDegrees;
    // acos covers only a half turn; the sign of z picks the side.
    return z > 0.0f ? angle : -angle;
}
