// How dark a towel shadow is and from where its silhouette is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "entities/shadow/towel_lighting.h"
#include "media/lights/light.h"

namespace {

// Checks two plain calculations: from the ambient light, a minimum and one light to the opacity
// and direction of a towel shadow, and from such a direction to the yaw and elevation of a view.
// Both tests walk a table of cases and share no state. LightAt builds the lights, which the test
// owns while the calculation gets a bare pointer, null for no light.
std::unique_ptr<Light> LightAt(sf::Vector3f position, float radius)
{
    auto light = std::make_unique<Light>();
    light->position = position;
    light->offset = {};
    light->range = radius;
    return light;
}

TEST(TowelLighting, AlphaFollowsTheAmbientTheNearestLightAndTheMinimum)
{
    const sf::Vector3f owner(100.0f, 0.0f, 200.0f);
    const auto near = LightAt(owner + sf::Vector3f(0.0f, 50.0f, 0.0f), 100.0f);
    const auto far = LightAt(owner + sf::Vector3f(0.0f, 90.0f, 0.0f), 100.0f);
    const auto beyond = LightAt(owner + sf::Vector3f(0.0f, 120.0f, 0.0f), 100.0f);
    const auto off = LightAt(owner, 0.0f);
    const float third = 1.0f / std::sqrt(3.0f);
    struct Case {
        const char* what;
        float ambient, minimum;
        const Light* light;
        float alpha;
        sf::Vector3f direction;
    };
    // A light gives 1 - distance / radius: 50 of 100 makes 0.5, which beats the ambient 0.2. At 90
    // it makes 0.1, so the ambient stays, yet the direction is still the light's. At 120 the
    // slanting default direction is back. An ambient of 0.95 is held to 0.85, and a minimum of 0.6
    // lifts the 0.5.
    const Case cases[] = {
        {"no lights", 0.2f, 0.0f, nullptr, 0.2f, {-third, -third, -third}},
        {"no lights, bright ambient", 0.95f, 0.0f, nullptr, 0.85f, {-third, -third, -third}},
        {"light radius 100 at 50", 0.2f, 0.0f, near.get(), 0.5f, {0.0f, -1.0f, 0.0f}},
        {"the same light at 90", 0.2f, 0.0f, far.get(), 0.2f, {0.0f, -1.0f, 0.0f}},
        {"beyond the radius", 0.2f, 0.0f, beyond.get(), 0.2f, {-third, -third, -third}},
        {"\"shadowminalpha\" 0.6", 0.2f, 0.6f, near.get(), 0.6f, {0.0f, -1.0f, 0.0f}},
        {"ambient exactly 0.5", 0.5f, 0.0f, near.get(), 0.5f, {0.0f, -1.0f, 0.0f}},
        {"a light of radius 0 right at the owner", 0.3f, 0.0f, off.get(), 0.3f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TowelLighting lighting = ComputeTowelLighting(c.ambient, c.minimum, owner, c.light);
        EXPECT_NEAR(lighting.alpha, c.alpha, 1e-5f);
        EXPECT_NEAR(lighting.direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(lighting.direction.y, c.direction.y, 1e-5f);
        EXPECT_NEAR(lighting.direction.z, c.direction.z, 1e-5f);
    }
}

TEST(TowelLighting, ViewAnglesStayFiniteForALightStraightAboveOrRightAtTheOwner)
{
    const float half = std::sqrt(0.5f);
    struct Case {
        const char* what;
        sf::Vector3f direction;
        float yaw, elevation;
    };
    const Case cases[] = {
        {"level along +x", {1.0f, 0.0f, 0.0f}, -0.0f, -0.0f},
        {"down toward +z", {0.0f, -half, half}, 90.0f, 45.0f},
        {"down toward -x", {-half, -half, 0.0f}, -180.0f, 45.0f},
        {"straight above", {0.0f, -1.0f, 0.0f}, -90.0f, 90.0f},
        {"right at the owner", {0.0f, 0.0f, 0.0f}, -90.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TowelViewAngles angles = ComputeTowelViewAngles(c.direction);
        // A NaN fails this comparison too, which is how the test holds the angles finite. The
        // numbers are compared as they are, so 180 would not pass for -180.
        EXPECT_NEAR(angles.yaw, c.yaw, 0.01f);
        EXPECT_NEAR(angles.elevation, c.elevation, 0.01f);
    }
}

}  // namespace
