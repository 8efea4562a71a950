/*
 * Checks what CollisionWorld's ray casts return: which shape a segment hits, where, with what
 * normal, and what a miss looks like. Tests file shapes in the grid, shoot mostly through Cast,
 * and compare the answer with exact points or with ExpectMiss. The ground plane at height zero
 * answers with the world's groundShape, and so does a miss, so a caller has to read hit before
 * trusting shape. The later tests cover filters, the order in which cells are searched, degenerate
 * segments and the time a very long cast may take.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "collision_fixture.h"

using Collision::CollisionCircle;
using Collision::CollisionShape;

namespace {

class RayCastTest : public CollisionTest {
protected:
    // The casts of the player's weapons: groups 0 to 3, everything counts.
    CollisionRayHit Cast(sf::Vector3f from, sf::Vector3f to, bool rayBlockersOnly = false,
                         CollisionShape* ignore = nullptr, float radius = 0.0f)
    {
        // After the radius come four group slots, the ray-blocker filter, a fifth group slot and
        // the shape to skip. With -1 in the fifth slot, a shape in group 4 stays unseen by Cast.
        return world.RayCast(from, to, radius, 0, 1, 2, 3, rayBlockersOnly, -1, ignore);
    }

    void ExpectMiss(const CollisionRayHit& result, sf::Vector3f to)
    {
        // All four values make up a miss: the exact end point, a zero normal and the ground shape
        // instead of null.
        EXPECT_FALSE(result.hit);
        EXPECT_VEC_NEAR(result.point, to, 0.0f);
        EXPECT_VEC_NEAR(result.normal, sf::Vector3f(0, 0, 0), 0.0f);
        EXPECT_EQ(result.shape, world.groundShape);
    }

    CollisionCircle* Pillar(sf::Vector3f at, float radius = 16.0f, int32_t group = 0)
    {
        CollisionCircle* pillar = world.AddCircle(radius, 64);
        pillar->position = at;
        // AddToGrid picks the cells from where the shape stands now, so the position has to be set
        // first.
        world.AddToGrid(pillar, group);
        return pillar;
    }
};

TEST_F(RayCastTest, MissesGiveTheEndPointAndTheGroundShape)
{
    Pillar({1000, 0, 1000});
    ExpectMiss(Cast({100, 32, 100}, {600, 32, 100}), {600, 32, 100});
    ExpectMiss(Cast({100, 80, 1000}, {2000, 80, 1000}), {2000, 80, 1000});
}

TEST_F(RayCastTest, GroundPlaneBelowHeightZero)
{
    CollisionRayHit ground = Cast({100, 10, 100}, {100, -10, 100});
    EXPECT_TRUE(ground.hit);
    EXPECT_VEC_NEAR(ground.point, sf::Vector3f(100, 0, 100), 0.0f);
    EXPECT_VEC_NEAR(ground.normal, sf::Vector3f(0, 1, 0), 0.0f);
    EXPECT_EQ(ground.shape, world.groundShape);
    EXPECT_TRUE(world.groundShape->decalFlag);

    // Cleared because the cast above raised it. A cast for ray blockers only leaves the ground
    // plane out, so it reaches its end and the flag stays down.
    world.groundShape->decalFlag = false;
    ExpectMiss(Cast({100, 10, 100}, {100, -10, 100}, true), {100, -10, 100});
    EXPECT_FALSE(world.groundShape->decalFlag);

    // Falls from 30 to -10 and so crosses height zero at 30 / 40 = 0.75 of its way: 0.75 x 300 =
    // 225 and 0.75 x 400 = 300.
    CollisionRayHit slanted = Cast({0, 30, 0}, {300, -10, 400});
    EXPECT_VEC_NEAR(slanted.point, sf::Vector3f(225, 0, 300), 1e-3f);
    // Level below the ground: the point under the start, without dividing by zero.
    CollisionRayHit level = Cast({100, -5, 100}, {300, -5, 100});
    EXPECT_TRUE(level.hit);
    EXPECT_VEC_NEAR(level.point, sf::Vector3f(100, 0, 100), 0.0f);
    EXPECT_EQ(level.shape, world.groundShape);
}

// The read-only cast answers as the cast does, ground plane included, but leaves the ground
// shape's decal flag alone, so threads may share the world.
TEST_F(RayCastTest, ReadOnlyCastAnswersAlikeAndWritesNothing)
{
    CollisionCircle* pillar = Pillar({400, 0, 100});
    const struct {
        sf::Vector3f from, to;
    } segments[] = {{{100, 32, 100}, {600, 32, 100}}, {{100, 10, 100}, {100, -10, 100}}, {{0, 30, 0}, {300, 40, 0}}};
    for (const auto& s : segments) {
        world.groundShape->decalFlag = false;
        // Calling through a const reference stops the test from compiling if the read-only cast
        // loses its const.
        const CollisionWorld& readOnly = world;
        CollisionRayHit quiet = readOnly.RayCastReadOnly(s.from, s.to, 0, 0, 1, 2, 3, false, -1, nullptr);
        EXPECT_FALSE(world.groundShape->decalFlag);
        // Has to come after the check of the flag: Cast raises it on a ground hit, as the second
        // segment does.
        CollisionRayHit cast = Cast(s.from, s.to);
        EXPECT_EQ(world.groundShape->decalFlag, cast.hit && cast.shape == world.groundShape);
        EXPECT_EQ(quiet.hit, cast.hit);
        EXPECT_EQ(quiet.shape, cast.shape);
        EXPECT_VEC_NEAR(quiet.point, cast.point, 0.0f);
        EXPECT_VEC_NEAR(quiet.normal, cast.normal, 0.0f);
    }
    // Two casts that both missed would also agree, so the shapes hit are checked by name as well.
    EXPECT_EQ(Cast(segments[0].from, segments[0].to).shape, pillar);
    EXPECT_EQ(Cast(segments[1].from, segments[1].to).shape, world.groundShape);
}

TEST_F(RayCastTest, HitsTheShapeAndReportsItsSurface)
{
    CollisionCircle* pillar = Pillar({400, 0, 100});
    CollisionRayHit result = Cast({100, 32, 100}, {600, 32, 100});
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(result.shape, pillar);
    EXPECT_VEC_NEAR(result.point, sf::Vector3f(384, 32, 100), 1e-3f);
    EXPECT_VEC_NEAR(result.normal, sf::Vector3f(-1, 0, 0), 1e-5f);
    // An end exactly on the surface is no hit.
    ExpectMiss(Cast({100, 32, 100}, {384, 32, 100}), {384, 32, 100});
    // The cast's radius thickens the segment.
    EXPECT_VEC_NEAR(Cast({100, 32, 100}, {600, 32, 100}, false, nullptr, 4).point, sf::Vector3f(380, 32, 100), 1e-3f);
}

TEST_F(RayCastTest, ShapesThatDoNotCountAreNeverHit)
{
    const sf::Vector3f from(100, 32, 100);
    const sf::Vector3f to(600, 32, 100);
    CollisionCircle* pillar = Pillar({400, 0, 100}, 16, 4);
    ExpectMiss(Cast(from, to), to);
    EXPECT_EQ(world.RayCast(from, to, 0, -1, -1, -1, -1, false, 4, nullptr).shape, pillar) << "group E counts";
    // Group 2 is one that Cast looks at, so from here each miss comes from the one filter being
    // tried. That is also why enabled is restored before ignore is tested.
    world.AddToGrid(pillar, 2);
    pillar->enabled = false;
    ExpectMiss(Cast(from, to), to);
    pillar->enabled = true;
    ExpectMiss(Cast(from, to, false, pillar), to);
    pillar->blocksRays = false;
    ExpectMiss(Cast(from, to, true), to);
    EXPECT_EQ(Cast(from, to).shape, pillar) << "not asking for ray blockers only";
}

TEST_F(RayCastTest, NearestHitOfTheFirstCellWithOne)
{
    // Both in column 6: the nearer wins whatever the order of their ids; equal ones keep the earlier.
    CollisionCircle* far = Pillar({420, 0, 100}, 8);
    CollisionCircle* near = Pillar({400, 0, 100}, 8);
    EXPECT_EQ(Cast({100, 32, 100}, {600, 32, 100}).shape, near);
    // Same place and radius as near but made later, so the distances tie and near has to remain
    // the answer.
    CollisionCircle* twin = Pillar({400, 0, 100}, 8);
    EXPECT_EQ(Cast({100, 32, 100}, {600, 32, 100}).shape, near);
    EXPECT_NE(twin, far);

    // A long wedge filed in the start cell is met before a nearer circle filed only in later cells.
    CollisionWorld& w = world;
    w.Clear();
    CollisionCircle* circle = Pillar({150, 0, 10});
    Collision::CollisionPolygon* wedge = w.AddPolygon(64);
    // The slanted edge runs from (0, 64) to (400, -64), which is z = 64 - 0.32x, so a ray at z =
    // 10 meets it at x = 54 / 0.32 = 168.75.
    wedge->vertices = {{400, -64}, {400, 64}, {0, 64}};
    wedge->Rebuild();
    w.AddToGrid(wedge, 0);
    // The ray starts in column 0. The circle spans x 134 to 166 in column 2 and is filed in
    // columns 1 to 3, so the start cell offers the wedge alone. That hit ends the search although
    // the circle's surface at 134 is nearer.
    CollisionRayHit result = Cast({10, 32, 10}, {300, 32, 10});
    EXPECT_EQ(result.shape, wedge);
    EXPECT_NEAR(result.point.x, 168.75f, 1e-3f);
    EXPECT_LT(circle->SegmentTest({10, 32, 10}, {300, 32, 10}, 0).point.x, 168.0f);
}

TEST_F(RayCastTest, VerticalAndZeroLengthSegments)
{
    world.AddBox(160, 0, 160, 64, 64, 64, 0, 0, 0);
    CollisionRayHit down = Cast({150, 100, 150}, {150, 10, 150});
    EXPECT_TRUE(down.hit);
    EXPECT_VEC_NEAR(down.point, sf::Vector3f(150, 64, 150), 0.0f);
    EXPECT_VEC_NEAR(down.normal, sf::Vector3f(0, 1, 0), 0.0f);
    ExpectMiss(Cast({150, 32, 150}, {150, 32, 150}), {150, 32, 150});
    world.AddRectangle(400, 0, 400, 64, 64, 64, 0);
    ExpectMiss(Cast({400, 32, 400}, {400, 32, 400}), {400, 32, 400});
}

TEST_F(RayCastTest, NonFiniteAndHugeSegmentsEndAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Collision::CollisionPolygon* box = world.AddBox(160, 0, 160, 64, 64, 64, 0, 0, 0);
    CollisionRayHit result = Cast({nan, 32, 100}, {100, 32, 100});
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.shape, world.groundShape);
    // ExpectMiss cannot be used with this end: infinity minus infinity is NaN, which fails any
    // tolerance.
    EXPECT_FALSE(Cast({100, 32, 100}, {100, std::numeric_limits<float>::infinity(), 100}).hit);

    auto started = std::chrono::steady_clock::now();
    // With cells 64 units wide, stepping out to 1e9 one by one would take over 15 million steps.
    // At z = 100 the ray passes the box, which starts at z = 128; at z = 160 it goes through.
    ExpectMiss(Cast({100, 32, 100}, {1e9f, 32, 100}), {1e9f, 32, 100});
    CollisionRayHit through = Cast({100, 32, 160}, {1e9f, 32, 160});
    EXPECT_EQ(through.shape, box);
    CollisionRayHit fromFar = Cast({-1e9f, 32, 160}, {1e9f, 32, 160});
    EXPECT_EQ(fromFar.shape, box);
    EXPECT_VEC_NEAR(fromFar.normal, sf::Vector3f(-1, 0, 0), 0.0f);
    EXPECT_EQ(Cast({1e9f, 32, 160}, {0, 32, 160}).shape, box);
    // Floats this large cannot place a hit any more, but the cast still ends at once.
    EXPECT_NE(Cast({1e12f, 32, 160}, {0, 32, 160}).shape, nullptr);
    ExpectMiss(Cast({-1e12f, 32, -1e12f}, {-1e12f, 32, 1e12f}), {-1e12f, 32, 1e12f});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

}  // namespace
