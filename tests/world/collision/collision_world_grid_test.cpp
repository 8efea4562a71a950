/*
 * Checks how the world files shapes in its 64 x 64 grid of cells and what rests on that filing:
 * resolving movers, collecting circles, finding shapes by id, clearing and destroying. Each cell
 * holds one list of ids per kind of shape, and a shape is entered in the cells around its extent
 * when it is filed. Moving a shape directly does not update those lists, so several tests look at
 * ids that are left behind. CellsOf reads the lists back and Block states the cells expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "collision_fixture.h"

using Collision::CollisionCircle;
using Collision::CollisionPolygon;
using Collision::CollisionShape;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class GridTest : public CollisionTest {
protected:
    // The (column, row) cells whose list for the shape's kind holds the shape's id.
    std::set<std::pair<int32_t, int32_t>> CellsOf(const CollisionShape* shape) const
    {
        std::set<std::pair<int32_t, int32_t>> found;
        // Circles use list 0, polygons list 1 and rectangles list 2, so a search has to pick the
        // list by the shape's type.
        int32_t list = Collision::CellListOf(shape->type);
        for (int32_t row = 0; row < 64; ++row) {
            for (int32_t column = 0; column < 64; ++column) {
                for (uint32_t id : world.Cell(column, row).lists[list]) {
                    if (id == shape->Id())
                        found.insert({column, row});
                }
            }
        }
        return found;
    }

    // Both corners are included, so Block(0, 0, 1, 1) is four cells.
    static std::set<std::pair<int32_t, int32_t>> Block(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                                                       int32_t lastRow)
    {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            for (int32_t row = firstRow; row <= lastRow; ++row)
                cells.insert({column, row});
        }
        return cells;
    }

    CollisionCircle* FiledCircle(sf::Vector3f at, float radius = 16.0f, int32_t group = 0)
    {
        CollisionCircle* circle = world.AddCircle(radius, 64);
        circle->position = at;
        world.AddToGrid(circle, group);
        return circle;
    }
};

TEST_F(GridTest, ShapesAreFiledOneCellBeyondTheirExtent)
{
    CollisionCircle* circle = FiledCircle({10, 0, 10});
    EXPECT_EQ(CellsOf(circle), Block(0, 0, 1, 1));
    CollisionCircle* middle = FiledCircle({640, 0, 1300});
    // x spans 624 to 656, columns 9 to 10, and z spans 1284 to 1316, row 20. One more cell on each
    // side gives columns 8 to 11 and rows 19 to 21.
    EXPECT_EQ(CellsOf(middle), Block(8, 19, 11, 21));
    // Beyond the grid a circle's own cell is clamped to the border, a polygon's is not.
    CollisionCircle* outside = FiledCircle({70 * 64, 0, 100});
    // x = 4480 would be column 70. It is clamped to 63 and then widened, which leaves 62 and 63.
    EXPECT_EQ(CellsOf(outside), Block(62, 0, 63, 2));

    CaptureStdout();
    CollisionPolygon* far = world.AddBox(70 * 64, 0, 100, 64, 64, 64, 0, 0, 0);
    CollisionPolygon* edge = world.AddBox(64 * 64 + 32, 0, 100, 64, 64, 64, 0, 0, 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(CellsOf(far).empty());
    // This box starts at x = 4096, column 64, just past the border, so widening by one brings it
    // back into column 63. The far box starts in column 69 and widening does not reach the grid.
    EXPECT_EQ(CellsOf(edge), Block(63, 0, 63, 3));
}

TEST_F(GridTest, FilingTwiceLeavesOneId)
{
    CollisionCircle* circle = FiledCircle({100, 0, 100});
    world.AddToGrid(circle, 2);
    EXPECT_EQ(circle->group, 2);
    EXPECT_EQ(world.Cell(1, 1).lists[0].count, 1u);
    // With false the shape leaves the cells but lives on, so it can still be found by its id.
    world.RemoveFromGrid(circle, false);
    EXPECT_TRUE(CellsOf(circle).empty());
    EXPECT_EQ(world.FindShape(circle->Id()), circle);
}

TEST_F(GridTest, FullCellListRefusesWithAMessageUntilOneLeaves)
{
    std::vector<CollisionCircle*> circles;
    for (uint32_t i = 0; i < Collision::kCellListLimit; ++i)
        circles.push_back(FiledCircle({32, 0, 32}, 1));
    // Held by reference, so the checks further down see the list as it is after the removal and
    // the new filing.
    const Collision::CollisionCellList& list = world.Cell(0, 0).lists[0];
    EXPECT_EQ(list.count, 4096u);
    EXPECT_EQ(list.capacity, 4096u);

    CaptureStdout();
    CollisionCircle* extra = FiledCircle({32, 0, 32}, 1);
    std::string refused = GetCapturedStdout();
    // Its own cell (0, 0) widened to 0 ... 1 both ways: four cells, all full.
    std::string line = "Failed to add shape to collision grid!\n";
    EXPECT_EQ(refused, line + line + line + line);
    EXPECT_TRUE(CellsOf(extra).empty());

    // The removed circle stood in the same four cells, so one place opens in each of them, and the
    // refused circle can be filed by simply trying again.
    world.RemoveFromGrid(circles[10], true);
    CaptureStdout();
    world.AddToGrid(extra, 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(CellsOf(extra), Block(0, 0, 1, 1));
    // Ascending ids: the newest is last.
    EXPECT_EQ(list.ids[list.count - 1], extra->Id());
}

TEST_F(GridTest, UnknownTypeIsReportedAndNotFiled)
{
    CollisionCircle* odd = world.AddCircle(16, 64);
    odd->position = {10, 0, 10};
    odd->type = 9;
    // Taken now because the shape is gone after the removal below.
    uint32_t id = odd->Id();
    CaptureStdout();
    world.AddToGrid(odd, 0);
    std::string out = GetCapturedStdout();
    std::string pair = "Unknown shape type!\nFailed to add shape to collision grid!\n";
    // Filing tries each of the four cells, and both messages appear once per cell.
    EXPECT_EQ(out, pair + pair + pair + pair);

    CaptureStdout();
    world.RemoveFromGrid(odd, true);
    out = GetCapturedStdout();
    // Once per cell it was to leave, once for its table.
    std::string unknown = "Unknown shape type!\n";
    EXPECT_EQ(out, unknown + unknown + unknown + unknown + unknown);
    // Still found and deleted through the table it was made in.
    EXPECT_EQ(world.circles.count(odd), 0u);
    EXPECT_EQ(world.FindShape(id), nullptr);
}

TEST_F(GridTest, AWorldWithNothingFiledAnswersEveryQueryWithNothing)
{
    // A world of its own, so nothing has been filed in it before the queries. The mover is made
    // but stays out of the grid.
    CollisionWorld fresh;
    CollisionCircle* mover = fresh.AddCircle(16, 38);
    mover->position = {100, 0, 100};
    fresh.ResolveShape(mover, false);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(100, 0, 100), 0.0f);
    EXPECT_TRUE(fresh.CollectCircles().empty());
    const CollisionRayHit across = fresh.RayCast({10, 32, 10}, {2000, 32, 2000}, 0, 0, 1, 2, 3, false, -1, nullptr);
    EXPECT_FALSE(across.hit);
    const CollisionRayHit down = fresh.RayCast({10, 32, 10}, {10, -32, 10}, 0, 0, 1, 2, 3, false, -1, nullptr);
    EXPECT_EQ(down.shape, fresh.groundShape);
    CaptureStdout();
    fresh.RemoveFromGrid(mover, true);
    EXPECT_EQ(GetCapturedStdout(), "");
    // The ground shape takes id 0, so the mover had id 1, and it must not be found once it is
    // destroyed.
    EXPECT_EQ(fresh.FindShape(1), nullptr);
}

TEST_F(GridTest, TilePolygonsPutTheirRightAngleInTheCodedCorner)
{
    const struct {
        int32_t code;
        float cornerX;
        float cornerZ;
    } cases[] = {{37, -32, -32}, {38, 32, -32}, {39, -32, 32}, {40, 32, 32}, {12, -32, -32}};
    for (const auto& c : cases) {
        // The tile is centred on (96, 160) and covers x 64 to 128 and z 128 to 192. For code 37
        // the right angle is at (64, 128), with the other points at (128, 128) and (64, 192).
        CollisionPolygon* wedge = world.AddTilePolygon(96, 64, 160, c.code);
        SCOPED_TRACE(c.code);
        ASSERT_EQ(wedge->vertices.size(), 3u);
        EXPECT_EQ(wedge->height, 64.0f);
        EXPECT_EQ(wedge->group, 0);
        EXPECT_VEC_NEAR(wedge->position, sf::Vector3f(96, 64, 160), 0.0f);
        auto at = [&](size_t i, float x, float z) {
            return std::fabs(wedge->vertices[i].x - (96 + x)) <= 0.003f
                   && std::fabs(wedge->vertices[i].z - (160 + z)) <= 0.003f;
        };
        // The right angle is at the first point; the other two are the cell corners beside it.
        EXPECT_TRUE(at(0, c.cornerX, c.cornerZ));
        // Either order of the two remaining points is accepted, since it depends on the corner
        // chosen.
        EXPECT_TRUE((at(1, -c.cornerX, c.cornerZ) && at(2, c.cornerX, -c.cornerZ))
                    || (at(2, -c.cornerX, c.cornerZ) && at(1, c.cornerX, -c.cornerZ)));
        EXPECT_FALSE(CellsOf(wedge).empty());
    }
}

TEST_F(GridTest, BoxOutlineIsOffsetFromItsPosition)
{
    // The last two arguments shift the outline by (32, -4), so its centre is at (132, 196) while
    // the position stays at (100, 200). The 64 x 8 outline then spans x 100 to 164 and z 192 to
    // 200.
    CollisionPolygon* leaf = world.AddBox(100, 0, 200, 64, 8, 64, 0, 32, -4);
    EXPECT_EQ(leaf->type, Collision::kTypePolygon);
    EXPECT_TRUE(leaf->decalFlag);
    EXPECT_VEC_NEAR(leaf->position, sf::Vector3f(100, 0, 200), 0.0f);
    EXPECT_EQ(leaf->vertices[0].x, 100.0f);
    EXPECT_EQ(leaf->vertices[0].z, 192.0f);
    EXPECT_EQ(leaf->vertices[2].x, 164.0f);
    EXPECT_EQ(leaf->vertices[2].z, 200.0f);
}

TEST_F(GridTest, ResolveLetsEnabledShapesOfTheMoversCellsPush)
{
    world.AddBox(160, 0, 160, 64, 64, 64, 0, 0, 0);  // x and z 128 ... 192
    CollisionCircle* barrier = FiledCircle({100, 0, 300}, 16, Collision::kGroupEnemyBarrier);
    CollisionCircle* off = FiledCircle({300, 0, 300});
    off->enabled = false;

    CollisionCircle* mover = world.AddCircle(16, 38);
    // The fifth argument asks for refiling and the sixth makes the coordinates absolute. The mover
    // overlaps the box face at x = 128 by 8 and is pushed back to 128 - 16 = 112.
    world.SetShapePosition(mover, 120, 0, 160, false, true);
    world.ResolveShape(mover, false);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(112, 0, 160), 1e-4f);

    world.SetShapePosition(mover, 110, 0, 300, false, true);
    world.ResolveShape(mover, false);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(110, 0, 300), 0.0f) << "group 4 pushes nothing";
    world.SetShapePosition(mover, 310, 0, 300, false, true);
    world.ResolveShape(mover, false);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(310, 0, 300), 0.0f) << "disabled pushes nothing";
    // No refiling is needed: the group is read from the shape, and the cell lists are split by
    // kind, not by group.
    barrier->group = 0;
    world.SetShapePosition(mover, 110, 0, 300, false, true);
    world.ResolveShape(mover, false);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(132, 0, 300), 1e-4f) << "the same circle in group 0 pushes";

    // A filed mover meets itself, unmoved, and is filed again where it ends.
    CollisionCircle* filed = FiledCircle({200, 0, 160}, 16, 2);
    world.ResolveShape(filed, true);
    // The box ends at x = 192, so a circle of radius 16 comes to rest at 208.
    EXPECT_VEC_NEAR(filed->position, sf::Vector3f(208, 0, 160), 1e-4f);
    EXPECT_EQ(filed->group, 2);
    // Before the push the circle spanned x 184 to 216 and was filed in columns 1 to 4. At 208 it
    // spans 192 to 224, column 3 alone, so column 1 must have been given up.
    EXPECT_EQ(CellsOf(filed), Block(2, 1, 4, 3));
}

TEST_F(GridTest, SetShapePositionRefilesWithRegrid)
{
    CollisionCircle* circle = FiledCircle({100, 0, 100}, 16, 2);
    // A relative move: 100 + 1000 = 1100. The circle then spans x 1084 to 1116, columns 16 to 17,
    // widened to 15 to 18.
    world.SetShapePosition(circle, 1000, 0, 0, true, false);
    EXPECT_VEC_NEAR(circle->position, sf::Vector3f(1100, 0, 100), 0.0f);
    EXPECT_EQ(CellsOf(circle), Block(15, 0, 18, 2));
    EXPECT_EQ(circle->group, 2);
    CollisionPolygon* box = world.AddBox(100, 0, 100, 64, 64, 64, 0, 0, 0);
    world.SetShapePosition(box, 1000, 0, 1000, true, true);
    EXPECT_EQ(box->vertices[0].x, 968.0f);
    // Refiling has to use the moved points, x and z 968 to 1032, which are cells 15 to 16 before
    // widening.
    EXPECT_EQ(CellsOf(box), Block(14, 14, 17, 17));
}

TEST_F(GridTest, CollectCirclesListsEnabledFiledCirclesOnce)
{
    // A radius of 40 puts this circle in sixteen cells, yet it may appear in the result just once.
    CollisionCircle* a = FiledCircle({100, 0, 100}, 40);
    CollisionCircle* b = FiledCircle({2000, 0, 3000});
    CollisionCircle* off = FiledCircle({500, 0, 500});
    off->enabled = false;
    world.AddCircle(16, 38);  // never filed
    world.AddBox(100, 0, 100, 64, 64, 64, 0, 0, 0);
    std::vector<CollisionShape*> circles = world.CollectCircles();
    EXPECT_EQ(circles, (std::vector<CollisionShape*>{a, b}));
    // A second call has to give the same list, so no mark left by the first may hide a circle.
    EXPECT_EQ(world.CollectCircles(), circles);
}

TEST_F(GridTest, ClearDeletesEveryShapeAndRestartsIds)
{
    CollisionCircle* firstGround = world.groundShape;
    EXPECT_EQ(firstGround->Id(), 0u);
    FiledCircle({100, 0, 100});
    world.AddBox(300, 0, 300, 64, 64, 64, 0, 0, 0);
    world.AddRectangle(500, 0, 500, 64, 64, 64, 0);
    world.Clear();
    // The one circle left is the new ground shape that Clear makes.
    EXPECT_EQ(world.circles.size(), 1u);
    EXPECT_TRUE(world.polygons.empty());
    EXPECT_TRUE(world.rectangles.empty());
    CollisionCircle* ground = world.groundShape;
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Id(), 0u);
    EXPECT_FALSE(ground->enabled);
    EXPECT_EQ(ground->radius, 0.0f);
    EXPECT_EQ(ground->height, 0.0f);
    EXPECT_TRUE(CellsOf(ground).empty());
    EXPECT_EQ(world.AddCircle(8, 8)->Id(), 1u);
    for (int32_t row = 0; row < 64; ++row) {
        for (int32_t column = 0; column < 64; ++column) {
            for (const Collision::CollisionCellList& list : world.Cell(column, row).lists)
                ASSERT_EQ(list.count, 0u);
        }
    }
    // The lists keep their storage but none of the old ids: a shape filed where the old rectangle
    // was, with a lower id than it had, stands alone in those cells.
    const CollisionShape* again = world.AddRectangle(500, 0, 500, 64, 64, 64, 0);
    // Ids restart after Clear: ground 0, the circle above 1, this rectangle 2. The rectangle
    // before Clear had id 3.
    ASSERT_EQ(again->Id(), 2u);
    EXPECT_FALSE(CellsOf(again).empty());
    for (const auto& [column, row] : CellsOf(again)) {
        const Collision::CollisionCellList& list = world.Cell(column, row).lists[2];
        EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), std::vector<uint32_t>{2u});
    }
}

TEST_F(GridTest, DestroyDeletesOnlyShapesOfThisWorldAndKeepsAGroundShape)
{
    CollisionWorld other;
    CollisionCircle* foreign = other.AddCircle(16, 38);
    // The foreign circle belongs to another world, so this one must neither delete nor change it,
    // even when asked to destroy it.
    world.RemoveFromGrid(foreign, true);
    EXPECT_EQ(other.circles.count(foreign), 1u);
    EXPECT_EQ(foreign->radius, 16.0f);

    uint32_t oldGround = world.groundShape->Id();
    world.RemoveFromGrid(world.groundShape, true);
    ASSERT_NE(world.groundShape, nullptr);
    // Destroying the ground shape makes a fresh one at once with an id of its own, so groundShape
    // stays usable but an old pointer to it does not.
    EXPECT_NE(world.groundShape->Id(), oldGround);
    EXPECT_FALSE(world.groundShape->enabled);
    EXPECT_EQ(world.circles.size(), 1u);
}

TEST_F(GridTest, AStaleIdNeverReachesAGoneShape)
{
    // Moved without regrid and then destroyed: its old cells still hold its id.
    CollisionCircle* moved = FiledCircle({100, 0, 100});
    uint32_t id = moved->Id();
    // Written directly, so the grid is not told. The removal below clears the cells around the new
    // place and leaves the id in the old ones, such as (1, 1).
    moved->position = {3000, 0, 3000};
    world.RemoveFromGrid(moved, true);
    ASSERT_EQ(world.Cell(1, 1).lists[0].count, 1u);
    EXPECT_EQ(world.FindShape(id), nullptr);

    CollisionCircle* mover = world.AddCircle(16, 38);
    // Stands 10 units from where the destroyed circle was, so a push from the stale id would show
    // as a change of position.
    mover->position = {110, 0, 100};
    world.ResolveShape(mover, true);
    EXPECT_VEC_NEAR(mover->position, sf::Vector3f(110, 0, 100), 0.0f);
    EXPECT_EQ(world.CollectCircles(), std::vector<CollisionShape*>{mover});
}

TEST_F(GridTest, HugeAndNonFinitePositionsFileSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Huge and infinite centres are clamped to the border cells, while a NaN position or radius
    // gives no cell at all and the circle is left out.
    EXPECT_EQ(CellsOf(FiledCircle({1e12f, 0, 1e12f})), Block(62, 62, 63, 63));
    EXPECT_EQ(CellsOf(FiledCircle({-1e12f, 0, 100})), Block(0, 0, 1, 2));
    EXPECT_EQ(CellsOf(FiledCircle({inf, 0, -inf})), Block(62, 0, 63, 1));
    EXPECT_TRUE(CellsOf(FiledCircle({nan, 0, 100})).empty());
    EXPECT_TRUE(CellsOf(FiledCircle({100, 0, 100}, nan)).empty());

    CollisionPolygon* huge = world.AddBox(1e12f, 0, 100, 64, 64, 64, 0, 0, 0);
    EXPECT_TRUE(CellsOf(huge).empty());
    CollisionPolygon* spanning = world.AddPolygon(64);
    spanning->vertices = {{-1e12f, 10}, {100, 10}, {100, 20}};
    spanning->Rebuild();
    world.AddToGrid(spanning, 0);
    // A polygon's range is cut to the grid instead: x runs from far below zero to 100, column 1,
    // so columns 0 to 2 remain after widening.
    EXPECT_EQ(CellsOf(spanning), Block(0, 0, 2, 1));
    CollisionPolygon* lost = world.AddPolygon(64);
    lost->vertices = {{10, 10}, {nan, 10}, {100, 20}};
    lost->Rebuild();
    world.AddToGrid(lost, 0);
    EXPECT_TRUE(CellsOf(lost).empty());

    // Moving and resolving such movers neither crashes nor files them anywhere new.
    CollisionCircle* mover = world.AddCircle(16, 38);
    // Filed first, so that the move to NaN has old cells to clear. It must leave them and enter no
    // others.
    world.AddToGrid(mover, 0);
    world.SetShapePosition(mover, nan, 0, nan, true, true);
    world.ResolveShape(mover, true);
    EXPECT_TRUE(CellsOf(mover).empty());
    // A mover that was lost to NaN can be filed again by giving it real coordinates, here clamped
    // to the last column and the first row.
    world.SetShapePosition(mover, 1e30f, 0, -1e30f, true, true);
    world.ResolveShape(mover, true);
    EXPECT_EQ(CellsOf(mover), Block(62, 0, 63, 1));
}

}  // namespace
