/*
 * Checks the axis-aligned rectangle directly, without going through the grid: how it pushes a
 * circle mover out, how it answers a segment, and how its bounds relate to its points. The tables
 * give a start and the expected end for each case. A segment that misses comes back with its own
 * end point and a zero normal.
 */
#include <gtest/gtest.h>

#include "collision_fixture.h"

using Collision::CollisionCircle;
using Collision::CollisionRectangle;

namespace {

class RectangleTest : public CollisionTest {
protected:
    // 64 x 64 x 64 about the origin, not filed.
    CollisionRectangle* Box()
    {
        CollisionRectangle* box = world.AddRectangle(0, 0, 0, 64, 64, 64, 0);
        world.RemoveFromGrid(box, false);
        return box;
    }
};

TEST_F(RectangleTest, PushTable)
{
    CollisionRectangle* box = Box();
    // The mover's radius is 16, so a side reaches 32 + 16 = 48 from the middle. At (40, 0, 40) the
    // centre is outside both extents and the corner (32, 32) pushes instead: the distance of
    // 11.3137 grows to 16, which puts each axis at 32 + 11.3137 = 43.3137.
    const struct {
        sf::Vector3f from;
        sf::Vector3f to;
    } cases[] = {
        {{24, 0, 24}, {24, 0, 48}},  // equal overlaps go to z, towards +z
        {{40, 0, 0}, {48, 0, 0}},
        {{-40, 0, 10}, {-48, 0, 10}},
        {{10, 0, -44}, {10, 0, -48}},
        {{0, 0, 0}, {0, 0, 48}},                 // centred: equal everywhere, +z
        {{40, 0, 40}, {43.3137f, 0, 43.3137f}},  // corner region: the corner pushes
        {{50, 0, 50}, {50, 0, 50}},
        {{24, 0, 100}, {24, 0, 100}},  // beside the x extent but far in z
    };
    for (const auto& c : cases) {
        CollisionCircle* mover = Mover(c.from);
        box->Push(mover);
        EXPECT_VEC_NEAR(mover->position, c.to, 1e-3f) << "from " << c.from;
    }
}

TEST_F(RectangleTest, BoundsStayRelativeToThePosition)
{
    CollisionRectangle* box = world.AddRectangle(200, 10, 300, 32, 16, 20, 2);
    EXPECT_EQ(box->type, Collision::kTypeRectangle);
    EXPECT_EQ(box->group, 2);
    EXPECT_EQ(box->minX, -16.0f);
    EXPECT_EQ(box->minZ, -8.0f);
    EXPECT_EQ(box->vertices[0].x, 184.0f);
    EXPECT_EQ(box->vertices[0].z, 292.0f);
    // Turning leaves a rectangle's points where they are, so the mover below is still pushed off
    // the unturned face, to 200 + 16 + 16 = 232.
    box->Rotate(45, 0, 0, 0);
    EXPECT_EQ(box->vertices[0].x, 184.0f);
    CollisionCircle* mover = Mover({220, 10, 300});
    box->Push(mover);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(232, 10, 300), 1e-4f);
}

TEST_F(RectangleTest, SegmentTable)
{
    CollisionRectangle* box = Box();
    // For a start inside, the line's entry at x = -32 counts while it is no farther behind than
    // the segment is long. From 0 it is 32 behind with a length of 100, a hit; from 20 it is 52
    // behind with a length of 20, a miss.
    const struct {
        const char* name;
        sf::Vector3f from;
        sf::Vector3f to;
        sf::Vector3f point;
        sf::Vector3f normal;
    } cases[] = {
        {"through a face", {-100, 32, 0}, {100, 32, 0}, {-32, 32, 0}, {-1, 0, 0}},
        {"from +z", {0, 32, 100}, {0, 32, -100}, {0, 32, 32}, {0, 0, 1}},
        {"onto the top", {0, 100, 0}, {0, -10, 0}, {0, 64, 0}, {0, 1, 0}},
        // Starting inside: where the line entered, behind the start.
        {"hit behind a start inside", {0, 32, 0}, {100, 32, 0}, {-32, 32, 0}, {-1, 0, 0}},
        {"zero length inside", {5, 6, 7}, {5, 6, 7}, {5, 6, 7}, {0, 0, 0}},
        {"entry behind the start farther than the length", {20, 32, 0}, {40, 32, 0}, {40, 32, 0}, {0, 0, 0}},
        {"beside", {-100, 32, 40}, {100, 32, 40}, {100, 32, 40}, {0, 0, 0}},
        {"short of it", {-100, 32, 0}, {-40, 32, 0}, {-40, 32, 0}, {0, 0, 0}},
        {"both ends above", {-100, 70, 0}, {100, 65, 0}, {100, 65, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The radius of 50 has no effect: a box widened by it would be hit by the segment at z =
        // 40, which is expected to miss.
        Collision::SegmentHit hit = box->SegmentTest(c.from, c.to, 50);
        SCOPED_TRACE(c.name);
        EXPECT_VEC_NEAR(hit.point, c.point, 1e-4f);
        EXPECT_VEC_NEAR(hit.normal, c.normal, 0.0f);
    }
}

}  // namespace
