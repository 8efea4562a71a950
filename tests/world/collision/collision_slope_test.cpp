/*
 * Checks four-point slopes and three-point corner slopes: surfaces that lift a mover step by step
 * instead of pushing it aside. Rebuild derives the plane, side normals and bounds from the
 * outline, so the helpers fill the outline first and then call it. Push and SegmentTest are tried
 * on their own, then through the world's resolve and ray cast. Outlines that give no usable
 * surface must leave movers and segments alone.
 */
#include <gtest/gtest.h>

#include "collision_fixture.h"

using Collision::CollisionCircle;
using Collision::CollisionCornerSlope;
using Collision::CollisionSlope;

namespace {

class SlopeTest : public CollisionTest {
protected:
    // The 64-unit square about the origin with its -z side raised by 32: height 16 at the centre.
    CollisionSlope* Ramp(float height = 32)
    {
        CollisionSlope* ramp = world.AddSlope(height);
        // The surface height is 16 - z / 2: 32 at z = -32, 16 at the centre and 0 at z = 32. The
        // expected heights in the tests below follow from this.
        ramp->outline = {{-32, 32, -32}, {32, 32, -32}, {32, 0, 32}, {-32, 0, 32}};
        ramp->Rebuild();
        return ramp;
    }

    // A flat three-point slope at height 10 with its right angle at (-32, -32).
    CollisionCornerSlope* Corner()
    {
        CollisionCornerSlope* corner = world.AddCornerSlope(10);
        corner->outline = {{-32, 10, -32}, {32, 10, -32}, {-32, 10, 32}};
        corner->Rebuild();
        return corner;
    }
};

TEST_F(SlopeTest, RebuildGivesTheSurfaceAndItsSides)
{
    CollisionSlope* ramp = Ramp();
    EXPECT_EQ(ramp->type, Collision::kTypeSlope);
    EXPECT_FALSE(ramp->decalFlag);
    // The surface drops 1 for every 2 units of z, so its normal is (0, 2, 1) divided by the square
    // root of 5.
    EXPECT_VEC_NEAR(ramp->planeNormal, sf::Vector3f(0, 0.894427f, 0.447214f), 1e-5f);
    EXPECT_EQ(ramp->minY, 0.0f);
    EXPECT_EQ(ramp->maxY, 32.0f);
    EXPECT_EQ(ramp->width, 64.0f);
    // Side normals point into the outline.
    EXPECT_VEC_NEAR(ramp->sideNormals[0], sf::Vector3f(0, -0.447214f, 0.894427f), 1e-5f);
    // A side normal is square to its edge and lies in the slope's plane, which is why the first
    // one also has a y part while this one is level.
    EXPECT_VEC_NEAR(ramp->sideNormals[1], sf::Vector3f(-1, 0, 0), 1e-5f);
    EXPECT_EQ(Corner()->type, Collision::kTypeCornerSlope);
}

TEST_F(SlopeTest, PushLiftsAMoverTowardsTheSurface)
{
    CollisionSlope* ramp = Ramp();
    // At the centre the surface is at 16, so feet at 6 are 10 below it and rise by half of that,
    // to 11. A mover at -50 is 38 high, so its head is at -12, still under the surface, and it is
    // left there.
    const struct {
        const char* name;
        sf::Vector3f from;
        sf::Vector3f to;
    } cases[] = {
        {"feet 10 below: half the lift", {0, 6, 0}, {0, 11, 0}},
        {"on the lower half", {10, -2, 16}, {10, 3, 16}},
        {"head below the surface", {0, -50, 0}, {0, -50, 0}},
        {"feet above the surface", {0, 20, 0}, {0, 20, 0}},
        {"on an edge crossing: not inside", {32, 6, 0}, {32, 6, 0}},
        {"just inside that edge", {31.9f, 6, 0}, {31.9f, 11, 0}},
        {"beyond the outline", {40, 6, 0}, {40, 6, 0}},
    };
    for (const auto& c : cases) {
        CollisionCircle* mover = Mover(c.from);
        ramp->Push(mover);
        EXPECT_VEC_NEAR(mover->position, c.to, 1e-4f) << c.name;
    }
    CollisionCircle* climber = Mover({0, 6, 0});
    ramp->Push(climber);
    // The gap to the surface halves with each push, 10, 5, then 2.5, so the feet go from 6 to 11
    // to 13.5 and do not overshoot.
    ramp->Push(climber);
    EXPECT_NEAR(climber->position.y, 13.5f, 1e-4f);
}

TEST_F(SlopeTest, SomethingAboveTheNudgedPlaceTakesTheWholeNudge)
{
    CollisionSlope* ramp = Ramp();
    // Fills heights 40 to 60 above the centre of the ramp.
    Collision::CollisionPolygon* ceiling = world.AddBox(0, 40, 0, 64, 64, 20, 0, 0, 0);
    // The whole nudge here is 20 units along the plane normal: 6 + 20 x 0.894427 = 23.8885 in y
    // and 20 x 0.447214 = 8.94427 in z. Without something seen above, the mover gets the plain
    // half lift to 11.
    const struct {
        int32_t group;
        bool enabled;
        sf::Vector3f to;
    } cases[] = {
        {0, true, {0, 23.8885f, 8.94427f}},
        {3, true, {0, 23.8885f, 8.94427f}},
        {2, true, {0, 11, 0}},  // the headroom cast sees groups 0 and 3 only
        {0, false, {0, 11, 0}},
    };
    for (const auto& c : cases) {
        world.AddToGrid(ceiling, c.group);
        ceiling->enabled = c.enabled;
        CollisionCircle* mover = Mover({0, 6, 0});
        ramp->Push(mover);
        EXPECT_VEC_NEAR(mover->position, c.to, 1e-3f) << "group " << c.group << " enabled " << c.enabled;
    }
}

TEST_F(SlopeTest, SegmentTable)
{
    CollisionSlope* ramp = Ramp();
    const struct {
        const char* name;
        sf::Vector3f from;
        sf::Vector3f to;
        sf::Vector3f point;
    } cases[] = {
        {"through the surface", {0, 100, 0}, {0, -100, 0}, {0, 16, 0}},
        {"up through it", {-16, -10, 16}, {-16, 30, 16}, {-16, 8, 16}},
        {"in the plane: its start", {-10, 16, 0}, {10, 16, 0}, {-10, 16, 0}},
        {"ending on the surface: its end", {0, 100, 0}, {0, 16, 0}, {0, 16, 0}},
        {"outside the outline", {40, 100, 0}, {40, -100, 0}, {40, -100, 0}},
        {"above the top", {0, 40, 0}, {10, 50, 0}, {10, 50, 0}},
        {"stops short", {0, 100, 0}, {0, 20, 0}, {0, 20, 0}},
    };
    for (const auto& c : cases) {
        Collision::SegmentHit hit = ramp->SegmentTest(c.from, c.to, 8);
        SCOPED_TRACE(c.name);
        EXPECT_VEC_NEAR(hit.point, c.point, 1e-4f);
        // A slope gives a zero normal even when it is hit, so the point alone tells a hit from a
        // miss. The radius of 8 does not help either: the segment that stops at 20, 4 above the
        // surface, still misses.
        EXPECT_VEC_NEAR(hit.normal, sf::Vector3f(0, 0, 0), 0.0f);
    }
}

TEST_F(SlopeTest, CornerSlopeHasThreeSides)
{
    CollisionCornerSlope* corner = Corner();
    EXPECT_VEC_NEAR(corner->planeNormal, sf::Vector3f(0, 1, 0), 1e-6f);
    EXPECT_VEC_NEAR(corner->SegmentTest({-16, 50, -16}, {-16, 0, -16}, 0).point, sf::Vector3f(-16, 10, -16), 0.0f);
    // Inside the square but beyond the third side.
    EXPECT_VEC_NEAR(corner->SegmentTest({16, 50, 16}, {16, 0, 16}, 0).point, sf::Vector3f(16, 0, 16), 0.0f);
    // The third side is the line x + z = 0, so (-16, -16) is inside and (16, 16) beyond it.
    // Inside, feet at 6 are 4 below the surface at 10 and rise by 2.
    CollisionCircle* inside = Mover({-16, 6, -16});
    corner->Push(inside);
    EXPECT_NEAR(inside->position.y, 8.0f, 1e-5f);
    CollisionCircle* beyond = Mover({16, 6, 16});
    corner->Push(beyond);
    EXPECT_EQ(beyond->position.y, 6.0f);
}

TEST_F(SlopeTest, TooFewPointsOrAnUprightSurfaceDoNothing)
{
    CollisionSlope* three = world.AddSlope(32);
    three->outline = {{-32, 32, -32}, {32, 32, -32}, {32, 0, 32}};
    three->Rebuild();
    CollisionCornerSlope* two = world.AddCornerSlope(32);
    two->outline = {{-32, 32, -32}, {32, 32, -32}};
    two->Rebuild();
    CollisionSlope* none = world.AddSlope(32);
    none->Rebuild();
    // A braced list needs one element type, hence the cast of the corner slope to its base. A
    // slope wants four points and a corner slope three, so each of these is short.
    for (CollisionSlope* broken : {three, static_cast<CollisionSlope*>(two), none}) {
        EXPECT_VEC_NEAR(broken->planeNormal, sf::Vector3f(0, 0, 0), 0.0f);
        CollisionCircle* mover = Mover({0, 6, 0});
        broken->Push(mover);
        EXPECT_EQ(mover->position.y, 6.0f);
        EXPECT_VEC_NEAR(broken->SegmentTest({0, 100, 0}, {0, -100, 0}, 0).point, sf::Vector3f(0, -100, 0), 0.0f);
    }

    // Its first three points stand upright: the surface has no height at any x and z.
    CollisionSlope* upright = world.AddSlope(32);
    // The first three points share z = -32, so the plane normal has no y part. Seen from above,
    // the mover at (-10, -10) is still within the outline.
    upright->outline = {{-32, 0, -32}, {32, 0, -32}, {32, 64, -32}, {-32, 0, 32}};
    upright->Rebuild();
    EXPECT_EQ(upright->planeNormal.y, 0.0f);
    CollisionCircle* mover = Mover({-10, 6, -10});
    upright->Push(mover);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(-10, 6, -10), 0.0f);
}

TEST_F(SlopeTest, ResolvePushesWithSlopesWhateverTheHeights)
{
    // A slope made with height 0 still lifts the mover: the outline decides, not the height.
    CollisionSlope* ramp = Ramp(0);
    world.AddToGrid(ramp, 0);
    CollisionCircle* mover = Mover({0, 6, 0});
    world.ResolveShape(mover, false);
    EXPECT_NEAR(mover->position.y, 11.0f, 1e-4f);

    // The segment also crosses the ground plane at 0, but the slope at 16 comes first. The result
    // is a hit although its normal is zero, so hit cannot be inferred from the normal.
    CollisionRayHit hit = world.RayCast({0, 100, 0}, {0, -10, 0}, 0, 0, -1, -1, -1, false, -1, nullptr);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.shape, ramp);
    EXPECT_VEC_NEAR(hit.point, sf::Vector3f(0, 16, 0), 1e-4f);
    EXPECT_VEC_NEAR(hit.normal, sf::Vector3f(0, 0, 0), 0.0f);
}

TEST_F(SlopeTest, MovesAndTurnsInThreeDimensions)
{
    CollisionSlope* ramp = Ramp();
    ramp->SetPosition(100, 10, 200, false);
    EXPECT_VEC_NEAR(ramp->outline[0], sf::Vector3f(68, 42, 168), 0.0f);
    EXPECT_EQ(ramp->minY, 0.0f) << "bounds wait for the next cell range";
    // Asking for the range refreshes the bounds as a side effect. The outline now spans x 68 to
    // 132 and z 168 to 232, which are columns 1 to 2 and rows 2 to 3.
    Collision::CellRange range = ramp->GetCellRange(64, 64, 64);
    EXPECT_EQ(ramp->minY, 10.0f);
    EXPECT_EQ(ramp->maxY, 42.0f);
    EXPECT_EQ(range.firstX, 1);
    EXPECT_EQ(range.lastX, 2);
    EXPECT_EQ(range.firstZ, 2);
    EXPECT_EQ(range.lastZ, 3);

    ramp->SetPosition(0, 0, 0, true);
    ramp->Rotate(90, 0, 0, 0);
    // The angle is measured from the rest outline and does not add to the turn before it.
    ramp->Rotate(90, 0, 0, 0);
    // Turning twice by 90 is a quarter turn: the raised side now lies at -x and the plane tilts with it.
    EXPECT_VEC_NEAR(ramp->outline[0], sf::Vector3f(-32, 32, 32), 0.01f);
    EXPECT_VEC_NEAR(ramp->planeNormal, sf::Vector3f(0.447214f, 0.894427f, 0), 1e-3f);
    CollisionCircle* mover = Mover({0, 6, 0});
    ramp->Push(mover);
    EXPECT_NEAR(mover->position.y, 11.0f, 0.01f);
}

}  // namespace
