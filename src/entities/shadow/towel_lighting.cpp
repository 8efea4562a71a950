#include "entities/shadow/towel_lighting.h"

#include <algorithm>
#include <cmath>

#include "media/lights/light.h"

namespace {

constexpr float kDarkestFromAmbient = 0.85f;
constexpr float kDarkestNearLight = 0.5f;
constexpr float kRadiansToDegrees = 57.29747f;

float Length(const sf::Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// acos of a ratio whose divisor may be 0: then the angle of a zero cosine, as the level's angle
// helper gives for a vector without length.
float AcosOfRatio(float numerator, float divisor)
{
    if (divisor == 0.0f)
        return std::acos(0.0f);
    return std::acos(std::clamp(numerator / divisor, -1.0f, 1.0f));
}

}  // namespace

TowelLighting ComputeTowelLighting(float ambient, float minimumAlpha, const sf::Vector3f& point, const Light* nearest)
{
    TowelLighting result;
    result.alpha = std::min(ambient, kDarkestFromAmbient);
    sf::Vector3f v(-1.0f, -1.0f, -1.0f);
    if (nearest != nullptr) {
        const sf::Vector3f w = point - (nearest->position + nearest->offset);
        const float length = Length(w);
        const float radius = nearest->range;
        if (length <= radius) {
            // At an ambient of exactly 0.5 or a radius of 0 the ramp has no slope to follow: the
            // ambient darkness stays rather than turning into a division by 0.
            if (result.alpha != kDarkestNearLight && radius != 0.0f) {
                const float ramp =
                    (kDarkestNearLight - (kDarkestNearLight / radius) * length) / (kDarkestNearLight - result.alpha);
                if (!(result.alpha > ramp))
                    result.alpha = std::min(ramp, kDarkestNearLight);
            }
            v = w;
        }
    }
    result.alpha = std::max(result.alpha, minimumAlpha);
    const float length = Length(v);
    result.direction = length != 0.0f ? v / length : v;
    return result;
}

TowelViewAngles ComputeTowelViewAngles(const sf::Vector3f& direction)
{
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    TowelViewAngles angles;
    angles.yaw = AcosOfRatio(direction.x, horizontal) * kRadiansToDegrees;
    if (direction.z <= 0.0f)
        angles.yaw = -angles.yaw;
    const float rise = -direction.y;
    angles.elevation = AcosOfRatio(horizontal, std::sqrt(rise * rise + horizontal * horizontal)) * kRadiansToDegrees;
    if (rise <= 0.0f)
        angles.elevation = -angles.elevation;
    return angles;
}
