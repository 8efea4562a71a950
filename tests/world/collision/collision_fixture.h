// A collision world and helpers for placing movers and comparing points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "world/collision/collision_world.h"

namespace sf {
inline std::ostream& operator<<(std::ostream& out, const Vector3f& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace sf

inline ::testing::AssertionResult VecNear(const sf::Vector3f& actual, const sf::Vector3f& expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance
        && std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << ", expected " << expected;
}

#define EXPECT_VEC_NEAR(actual, expected, tolerance) EXPECT_TRUE(VecNear((actual), (expected), (tolerance)))

class CollisionTest : public ::testing::Test {
protected:
    // An unfiled circle mover of the player's kind (group 0).
    Collision::CollisionCircle* Mover(sf::Vector3f at, float radius = 16.0f, float height = 38.0f)
    {
        Collision::CollisionCircle* mover = world.AddCircle(radius, height);
        mover->position = at;
        return mover;
    }

    // A 64-unit box polygon centred on (0, 0, 0), 64 high, not filed.
    Collision::CollisionPolygon* BoxPolygon()
    {
        Collision::CollisionPolygon* box = world.AddBox(0, 0, 0, 64, 64, 64, 0, 0, 0);
        world.RemoveFromGrid(box, false);
        return box;
    }

    CollisionWorld world;
};
