#include "entities/shadow/towel_lighting.h"

#include <algorithm>
#include <cmath>

#include "core/math/degrees.h"
#include "media/lights/light.h"
#include "world/collision/collision_math.h"

namespace {

constexpr float kDarkestFromAmbient = 0.85f;
constexpr float kDarkestNearLight = 0.5f;

// acos of a ratio whose divisor may be 0: then the angle of a zero cosine, as the level's angle
// helper gives for a vector without length. Clamped, unlike that helper (AngleFromVector): for a
// component below about 1e-19, whose square is subnormal, the ratio can pass 1 and acos give NaN.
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
        const float length = Collision::Length(w);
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
    result.direction = Collision::Normalized(v);
    return result;
}

TowelViewAngles ComputeTowelViewAngles(const sf::Vector3f& direction)
{
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    TowelViewAngles angles;
    angles.yaw = AcosOfRatio(direction.x, horizontal) * kDegreesPerRadian;
    if (direction.z <= 0.0f)
        angles.yaw = -angles.yaw;
    const float rise = -direction.y;
    angles.elevation = AcosOfRatio(horizontal, std::sqrt(rise * rise + horizontal * horizontal)) * kDegreesPerRadian;
    if (rise <= 0.0f)
        angles.elevation = -angles.elevation;
    return angles;
}
