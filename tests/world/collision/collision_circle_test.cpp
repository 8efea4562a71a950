/*
 * Calls Push and SegmentTest directly on a circle, so each result comes from that one shape and
 * not from others added to the world. Push changes the mover's position in place, while
 * SegmentTest returns a point and a normal. Expected values follow from a circle of radius 16 and
 * height 64 standing on its position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "collision_fixture.h"

using Collision::CollisionCircle;

namespace {

TEST_F(CollisionTest, HeightOverlapDecidesWhetherACirclePushes)
{
    // The mover is pushed while its feet plus the step height are no higher than the circle's top:
    // 46 + 18 = 64 pushes, 47 + 18 = 65 does not. From below, a mover whose top just meets the
    // circle's bottom at 100 stays, and one reaching 101 is pushed.
    const struct {
        int32_t stepHeight;
        float circleY;
        float moverY;
        float moverHeight;
        bool pushed;
    } cases[] = {
        {18, 0, 46, 38, true},   // feet exactly a step below the top
        {18, 0, 47, 38, false},  // steps up onto it
        {17, 0, 47, 38, true},    {17, 0, 48, 38, false},
        {17, 100, 0, 101, true},  // the circle's bottom within the mover's height, one unit of tolerance
        {17, 100, 0, 100, false},
    };
    for (const auto& c : cases) {
        world.stepHeight = c.stepHeight;
        CollisionCircle* circle = world.AddCircle(16, 64);
        circle->position = {0, c.circleY, 0};
        CollisionCircle* mover = Mover({20, c.moverY, 0}, 16, c.moverHeight);
        circle->Push(mover);
        // Touching means the two radii apart, 16 + 16 = 32; a mover left alone keeps its 20.
        EXPECT_EQ(mover->position.x, c.pushed ? 32.0f : 20.0f)
            << "step " << c.stepHeight << " circle y " << c.circleY << " mover y " << c.moverY << " height "
            << c.moverHeight;
    }
}

TEST_F(CollisionTest, CirclePushesAMoverToTouching)
{
    CollisionCircle* circle = world.AddCircle(16, 64);
    CollisionCircle* mover = Mover({20, 0, 0});
    circle->Push(mover);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(32, 0, 0), 1e-5f);

    // The push runs along the line between the centres: from about 14.1 away to 32, with x and z
    // still equal at about 22.6.
    CollisionCircle* diagonal = Mover({10, 0, 10});
    circle->Push(diagonal);
    EXPECT_NEAR(std::hypot(diagonal->position.x, diagonal->position.z), 32.0f, 1e-4f);
    EXPECT_NEAR(diagonal->position.x, diagonal->position.z, 1e-5f);
}

TEST_F(CollisionTest, CircleLeavesSameCentresEnemiesAndNonCirclesAlone)
{
    CollisionCircle* circle = world.AddCircle(16, 64);
    circle->position = {5, 0, 5};
    // With equal centres there is no direction to push in, so the mover has to stay exactly where
    // it was.
    CollisionCircle* sameCentre = Mover({5, 0, 5});
    circle->Push(sameCentre);
    EXPECT_VEC_NEAR(sameCentre->position, sf::Vector3f(5, 0, 5), 0.0f);

    // The enemy is 15 from the circle's centre, well inside touching distance, so its group is
    // what spares it.
    CollisionCircle* enemy = Mover({20, 0, 5});
    enemy->group = Collision::kGroupEnemies;
    circle->Push(enemy);
    EXPECT_EQ(enemy->position.x, 20.0f);
    // Walls still move an enemy.
    Collision::CollisionPolygon* box = BoxPolygon();
    box->SetPosition(60, 0, 5, true);
    box->Push(enemy);
    // The box pushes it from 20 back to 12, away from the box's centre at 60.
    EXPECT_EQ(enemy->position.x, 12.0f);

    Collision::CollisionPolygon* polygonMover = BoxPolygon();
    circle->Push(polygonMover);
    EXPECT_VEC_NEAR(polygonMover->position, sf::Vector3f(0, 0, 0), 0.0f);

    // A circle of radius 0 pushes nothing, even though the mover's own radius covers its centre.
    CollisionCircle* flat = world.AddCircle(0, 64);
    CollisionCircle* onFlat = Mover({3, 0, 0});
    flat->Push(onFlat);
    EXPECT_EQ(onFlat->position.x, 3.0f);
}

TEST_F(CollisionTest, CircleSegmentTable)
{
    CollisionCircle* circle = world.AddCircle(16, 64);
    // Each row gives the segment, its radius and the expected hit. A miss returns the segment's
    // end with a zero normal, so the normal tells a miss from a hit. Side normals point outwards
    // and cap normals into the cylinder. A segment radius of 4 moves the side from 16 to 20 and
    // lets x = 18 meet the cap, whose height stays 64.
    const struct {
        sf::Vector3f from;
        sf::Vector3f to;
        float radius;
        sf::Vector3f point;
        sf::Vector3f normal;
    } cases[] = {
        {{-100, 32, 0}, {100, 32, 0}, 0, {-16, 32, 0}, {-1, 0, 0}},
        // Starting inside: where the segment leaves the cylinder.
        {{0, 32, 0}, {100, 32, 0}, 0, {16, 32, 0}, {1, 0, 0}},
        // Coming down onto the top: the top cap faces down, the reverse of the polygon's.
        {{0, 100, 0}, {0, -10, 0}, 0, {0, 64, 0}, {0, -1, 0}},
        {{0, -10, 0}, {0, 100, 0}, 0, {0, 0, 0}, {0, 1, 0}},
        // The segment's radius widens the cylinder and the caps.
        {{-100, 32, 0}, {100, 32, 0}, 4, {-20, 32, 0}, {-1, 0, 0}},
        {{18, 100, 0}, {18, 0, 0}, 4, {18, 64, 0}, {0, -1, 0}},
        // Misses: above, beside, short of it.
        {{-100, 80, 0}, {100, 80, 0}, 0, {100, 80, 0}, {0, 0, 0}},
        {{-100, 32, 40}, {100, 32, 40}, 0, {100, 32, 40}, {0, 0, 0}},
        {{-100, 32, 0}, {-50, 32, 0}, 0, {-50, 32, 0}, {0, 0, 0}},
        {{-100, 32, 0}, {-100, 32, 0}, 0, {-100, 32, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Collision::SegmentHit hit = circle->SegmentTest(c.from, c.to, c.radius);
        // Names the failing row, as the checks share the same lines.
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to << " radius " << c.radius);
        EXPECT_VEC_NEAR(hit.point, c.point, 1e-4f);
        EXPECT_VEC_NEAR(hit.normal, c.normal, 1e-5f);
    }
}

TEST_F(CollisionTest, CircleOfRadiusZeroIsNeverHit)
{
    CollisionCircle* flat = world.AddCircle(0, 64);
    // Widening alone would make this a hit at x = -8; radius 0 rules the circle out before the
    // segment's 8 counts.
    Collision::SegmentHit hit = flat->SegmentTest({-100, 32, 0}, {100, 32, 0}, 8);
    EXPECT_VEC_NEAR(hit.point, sf::Vector3f(100, 32, 0), 0.0f);
    EXPECT_VEC_NEAR(hit.normal, sf::Vector3f(0, 0, 0), 0.0f);
    // The caps are left out as well: the segment passes straight down the axis and still reaches
    // its end.
    hit = flat->SegmentTest({0, 100, 0}, {0, -100, 0}, 8);
    EXPECT_VEC_NEAR(hit.point, sf::Vector3f(0, -100, 0), 0.0f);
}

}  // namespace
