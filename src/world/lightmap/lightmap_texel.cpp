// The colour of one lightmap texel: the ambient colour plus every light that reaches the texel
// unshadowed, within its range, on the outward side.
#include <algorithm>
#include <cmath>

#include "media/lights/light.h"
#include "world/collision/collision_math.h"
#include "world/collision/collision_world.h"
#include "world/lightmap/lightmapper.h"

using Collision::Dot;
using Collision::Length;
using Collision::LengthSquared;

namespace {

constexpr float kByteToUnit = 0.00392156886f;  // 1 / 255 in single precision
constexpr float kLightGain = 2.5f;
// A decal surface shadows only what lies clearly beyond it, so a texel on the surface itself
// (where the cast ends) is not shadowed by that surface.
constexpr float kSurfaceTolerance = 2.0f;

sf::Uint8 ToByte(float channel)
{
    // Written so that NaN gives 0.
    if (!(channel > 0.0f))
        return 0;
    return static_cast<sf::Uint8>(std::min(channel, 1.0f) * 255.0f);
}

}  // namespace

sf::Color Lightmapper::ComputeTexel(const sf::Vector3f& point, const sf::Vector3f& normal) const
{
    std::size_t casts = 0;
    return TexelColour(point, normal, casts);
}

sf::Color Lightmapper::TexelColour(const sf::Vector3f& point, const sf::Vector3f& normal, std::size_t& casts) const
{
    sf::Vector3f colour(ambient_.r * kByteToUnit, ambient_.g * kByteToUnit, ambient_.b * kByteToUnit);
    const sf::Vector3f pointWorld(point.x, -point.y, -point.z);
    for (const Light* light : lights_) {
        if (!light)
            continue;
        const sf::Vector3f lightWorld = light->position + light->offset;
        sf::Vector3f toPoint = point - sf::Vector3f(lightWorld.x, -lightWorld.y, -lightWorld.z);
        const float distance = Length(toPoint);
        if (distance != 0.0f)
            toPoint /= distance;
        const float cosine = Dot(-normal, toPoint);
        // What the light would add decides first: a cast for a light that adds nothing anyway
        // would only cost time.
        if (!(cosine > 0.0f && distance < light->range))
            continue;
        ++casts;
        const CollisionRayHit hit = collision_.RayCastReadOnly(
            lightWorld, pointWorld, 0.0f, Collision::kGroupMapGeometry, -1, -1, -1, false, -1, nullptr);
        if (hit.hit) {
            // The ground plane counts as a decal surface, as the plain cast marks it.
            const bool decal = hit.shape->decalFlag || hit.shape == collision_.groundShape;
            if (!decal
                || LengthSquared(pointWorld - lightWorld) - kSurfaceTolerance > LengthSquared(hit.point - lightWorld))
                continue;
        }
        colour += light->colour * (kLightGain * (1.0f - distance / light->range) * cosine);
    }
    return {ToByte(colour.x), ToByte(colour.y), ToByte(colour.z), 255};
}
