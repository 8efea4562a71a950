#include <gtest/gtest.h>

#include "collision_fixture.h"

using Collision::CollisionCircle;
using Collision::CollisionPolygon;

namespace {

TEST_F(CollisionTest, BoxPolygonPushTable)
{
    CollisionPolygon* box = BoxPolygon();
    const struct {
        sf::Vector3f from;
        sf::Vector3f to;
    } cases[] = {
        {{40, 0, 0}, {48, 0, 0}},  // out through the face it overlaps
        {{0, 0, -40}, {0, 0, -48}},
        {{20, 0, 20}, {48, 0, 20}},              // equal overlaps: the earlier edge of the outline (+x before +z)
        {{-32, 0, -32}, {-32, 0, -32}},          // centred on an edge's start (along = 0): not pushed
        {{32, 0, -32}, {32, 0, -32}},            // centred on an edge's end (along = length): not pushed
        {{40, 0, 40}, {43.3137f, 0, 43.3137f}},  // near a corner: the point pass
        {{60, 0, 0}, {60, 0, 0}},                // wholly outside one edge's line
    };
    for (const auto& c : cases) {
        CollisionCircle* mover = Mover(c.from);
        box->Push(mover);
        EXPECT_VEC_NEAR(mover->position, c.to, 1e-3f) << "from " << c.from;
    }
}

TEST_F(CollisionTest, SinglePointPolygonPushesOnlyThroughItsPoint)
{
    CollisionPolygon* post = world.AddPolygon(64);
    post->AddVertex({0, 0});
    post->Rebuild();
    EXPECT_EQ(post->vertices[0].normalX, 0.0f);
    EXPECT_EQ(post->vertices[0].dirZ, 0.0f);
    CollisionCircle* mover = Mover({10, 0, 0});
    post->Push(mover);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(16, 0, 0), 1e-5f);
}

TEST_F(CollisionTest, PolygonSegmentTable)
{
    CollisionPolygon* box = BoxPolygon();
    const struct {
        const char* name;
        sf::Vector3f from;
        sf::Vector3f to;
        float radius;
        sf::Vector3f point;
        sf::Vector3f normal;
    } cases[] = {
        {"side", {-100, 32, 0}, {100, 32, 0}, 0, {-32, 32, 0}, {-1, 0, 0}},
        {"top cap faces up", {0, 100, 0}, {0, -10, 0}, 0, {0, 64, 0}, {0, 1, 0}},
        {"bottom cap faces down", {0, -10, 0}, {0, 100, 0}, 0, {0, 0, 0}, {0, -1, 0}},
        {"top cap widened by the radius", {40, 100, 0}, {40, 0, 0}, 10, {40, 64, 0}, {0, 1, 0}},
        {"top cap not widened without a radius", {40, 100, 0}, {40, 0, 0}, 0, {40, 0, 0}, {0, 0, 0}},
        {"bottom cap never widened", {40, -10, 0}, {40, 100, 0}, 10, {40, 100, 0}, {0, 0, 0}},
        // Crosses the line of the first edge (z = -32) above the top before entering through x = 32:
        // the side test ends there.
        {"first edge line crossed above ends the test", {100, 100, -40}, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
        {"starting inside: no side entry", {0, 32, 0}, {100, 32, 0}, 0, {100, 32, 0}, {0, 0, 0}},
        {"both ends above", {-100, 70, 0}, {100, 80, 0}, 0, {100, 80, 0}, {0, 0, 0}},
        {"ends exactly on the face", {-100, 32, 0}, {-32, 32, 0}, 0, {-32, 32, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Collision::SegmentHit hit = box->SegmentTest(c.from, c.to, c.radius);
        SCOPED_TRACE(c.name);
        EXPECT_VEC_NEAR(hit.point, c.point, 1e-4f);
        EXPECT_VEC_NEAR(hit.normal, c.normal, 1e-5f);
    }
}

TEST_F(CollisionTest, PolygonTurnsFromItsRestOutline)
{
    CollisionPolygon* bar = world.AddBox(100, 0, 100, 64, 8, 64, 0, 0, 0);
    bar->Rotate(90, 0, 0, 0);
    std::vector<Collision::PolygonVertex> once = bar->vertices;
    bar->Rotate(90, 0, 0, 0);
    ASSERT_EQ(bar->vertices.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(bar->vertices[i].x, once[i].x);
        EXPECT_EQ(bar->vertices[i].z, once[i].z);
    }
    // A quarter turn makes the 64 x 8 bar 8 x 64, still about its position.
    EXPECT_NEAR(bar->width, 8.0f, 0.01f);
    EXPECT_NEAR(bar->depth, 64.0f, 0.01f);
    EXPECT_NEAR(bar->minX, 96.0f, 0.01f);
    // The turned edges point outward again: a mover beside the new long face is pushed off it.
    CollisionCircle* mover = Mover({110, 0, 100});
    bar->Push(mover);
    EXPECT_NEAR(mover->position.x, 120.0f, 0.01f);

    // The pivot is relative to the position: a leaf turning about its left end.
    CollisionPolygon* leaf = world.AddBox(0, 0, 0, 64, 4, 64, 0, 0, 0);
    leaf->Rotate(-90, -32, 0, 0);
    EXPECT_NEAR(leaf->minX, -34.0f, 0.01f);
    EXPECT_NEAR(leaf->minZ, 0.0f, 0.01f);
    EXPECT_NEAR(leaf->width, 4.0f, 0.01f);
    EXPECT_NEAR(leaf->depth, 64.0f, 0.01f);
}

TEST_F(CollisionTest, PolygonMovesItsPointsButNotItsBounds)
{
    CollisionPolygon* box = BoxPolygon();
    box->SetPosition(100, 5, 200, true);
    EXPECT_VEC_NEAR(box->position, sf::Vector3f(100, 5, 200), 0.0f);
    EXPECT_EQ(box->vertices[0].x, 68.0f);
    EXPECT_EQ(box->vertices[0].z, 168.0f);
    box->SetPosition(1, 1, 1, false);
    EXPECT_EQ(box->vertices[2].x, 133.0f);
    EXPECT_EQ(box->vertices[2].z, 233.0f);
    EXPECT_VEC_NEAR(box->position, sf::Vector3f(101, 6, 201), 0.0f);
    EXPECT_EQ(box->minX, -32.0f);
    box->Rebuild();
    EXPECT_EQ(box->minX, 69.0f);
}

TEST_F(CollisionTest, PolygonCellRangeIsNotClamped)
{
    CollisionPolygon* beyond = world.AddBox(64 * 64 + 32, 0, -32, 64, 64, 64, 0, 0, 0);
    Collision::CellRange range = beyond->GetCellRange(64, 64, 64);
    EXPECT_EQ(range.firstX, 64);
    EXPECT_EQ(range.lastX, 65);
    EXPECT_EQ(range.firstZ, -1);
    EXPECT_EQ(range.lastZ, 0);
}

TEST_F(CollisionTest, EmptyOutlineIsNothing)
{
    CollisionPolygon* empty = world.AddPolygon(64);
    empty->position = {100, 0, 100};
    empty->Rebuild();
    empty->Rotate(45, 0, 0, 0);
    EXPECT_TRUE(empty->vertices.empty());
    EXPECT_EQ(empty->width, 0.0f);
    CollisionCircle* mover = Mover({100, 0, 100});
    empty->Push(mover);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(100, 0, 100), 0.0f);
    // Without edges every point would count as inside the caps.
    Collision::SegmentHit hit = empty->SegmentTest({100, 100, 100}, {100, -10, 100}, 0);
    EXPECT_VEC_NEAR(hit.point, sf::Vector3f(100, -10, 100), 0.0f);
    world.AddToGrid(empty, 0);
    for (int32_t row = 0; row < 64; ++row) {
        for (int32_t column = 0; column < 64; ++column)
            ASSERT_EQ(world.Cell(column, row).lists[1].count, 0u) << column << ", " << row;
    }
}

}  // namespace
