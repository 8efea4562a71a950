/*
 * Turns one hit into short-lived particles passed one by one to SpawnParticle. Both spawners first
 * check the drawing switch, then cap their count and roll speed, angle, lifetime and size afresh
 * for each particle. Hit points come in collision form, so z is negated on the way out, and the
 * height is taken from hitY instead of the point.
 */
#include "entities/weapon/weapon_hit_effects.h"

#include <algorithm>
#include <cmath>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/effects/spawn_effects.h"
#include "entities/enemy/enemy.h"

namespace {

float R()
{
    return static_cast<float>(RandomPercent());
}

// Up to a quarter turn either way.
float RandomTurn()
{
    // A roll of 0 gives -0.785375 rad, 50 gives 0 and 100 gives 0.785375, about 45 degrees.
    return 0.0157075f * R() - 0.785375f;
}

// The drops and sparks of one call: never more than the ring holds.
int32_t CappedCount(int32_t count)
{
    // Without settings the cap is 0; a zero or negative count passes through and the caller's loop
    // never runs.
    return std::min(count, gSettings ? gSettings->particlesnumber : 0);
}

bool DrawingParticles()
{
    return gSettings && gSettings->drawparticles;
}

// The quick sine of the spark scatter, good to about 0.1 within a half turn either way.
float FastSin(float x)
{
    // A parabola through 0, 1 at pi/2 and 0 at pi; x times |x| keeps it odd, so negative angles
    // mirror.
    return 1.2732395f * x - 0.40528470f * x * std::fabs(x);
}

float FastCos(float x)
{
    return FastSin(x + 1.5707964f);
}

}  // namespace

void SpawnBloodDrops(const sf::Vector3f& shooter, const Entity& target, const sf::Vector3f& targetPosition,
                     const sf::Vector3f& hitPoint, float hitY, int32_t count)
{
    const auto* bleeding = dynamic_cast<const Enemy*>(&target);
    if (!bleeding || !bleeding->bleeds || !DrawingParticles())
        return;
    const sf::Texture* texture = bleeding->bloodTexture;
    if (!texture && gGameResources)
        texture = gGameResources->blood.get();
    sf::Vector3f back = shooter - targetPosition;
    const float length = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
    // Standing exactly on the target leaves no direction; skipping the division avoids NaN, and
    // the drops then only rise.
    if (length != 0.0f) {
        back.x /= length;
        back.z /= length;
    }
    const int32_t drops = CappedCount(count);
    for (int32_t i = 0; i < drops; ++i) {
        const float speed = 0.24f * R() + 24.0f;
        const float a = RandomTurn();
        const float x = back.x * speed, z = back.z * speed;
        // Turns the horizontal direction about the vertical axis by a, keeping its length.
        const sf::Vector3f velocity{std::sin(a) * z + std::cos(a) * x, 0.64f * R() + 32.0f,
                                    std::cos(a) * z - std::sin(a) * x};
        const float lifetime = 0.25f + 0.0025f * R();
        const float scale = 0.0625f + 0.00125f * R();
        SpawnParticle(texture, {hitPoint.x, hitY, -hitPoint.z}, velocity, lifetime, 0.0f, 1.0f, scale, true);
    }
}

void SpawnImpactSparkParticles(const sf::Vector3f& hitPoint, const sf::Vector3f& n, float hitY)
{
    if (!DrawingParticles())
        return;
    const sf::Texture* texture = gGameResources ? gGameResources->spark.get() : nullptr;
    const int32_t sparks = CappedCount(6);
    for (int32_t i = 0; i < sparks; ++i) {
        const float a = RandomTurn(), b = RandomTurn(), c = RandomTurn();
        // Three turns in a row, about y, then x, then z, each fed by the previous result.
        const float x1 = n.x * FastCos(a) + n.z * FastSin(a);
        const float z1 = n.z * FastCos(a) - n.x * FastSin(a);
        const float y2 = n.y * FastCos(b) - z1 * FastSin(b);
        const float z2 = n.y * FastSin(b) + z1 * FastCos(b);
        const float x3 = x1 * FastCos(c) - y2 * FastSin(c);
        const float y3 = x1 * FastSin(c) + y2 * FastCos(c);
        const float k = 2.48f * R() + 8.0f;
        const float lifetime = 0.25f + 0.0025f * R();
        const float scale = 0.041666668f + 0.00083333335f * R();
        // The normal is in collision form like the point, so the velocity's z is flipped too.
        SpawnParticle(texture, {hitPoint.x, hitY, -hitPoint.z}, {x3 * k, y3 * k, -(z2 * k)}, lifetime, 0.0f, 1.0f,
                      scale, true);
    }
}
