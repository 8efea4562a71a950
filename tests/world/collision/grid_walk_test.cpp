#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "collision_fixture.h"
#include "world/collision/grid_walk.h"

using Cells = std::vector<std::pair<int32_t, int32_t>>;

namespace {

Cells Walk(sf::Vector3f from, sf::Vector3f to)
{
    Cells cells;
    Collision::GridWalk walk(from, to);
    int32_t column = 0;
    int32_t row = 0;
    while (walk.Next(column, row)) {
        cells.push_back({column, row});
        if (cells.size() > 100000)
            break;
    }
    return cells;
}

// The walk cell by cell without any shortcut, for segments that move along both axes.
Cells PlainWalk(sf::Vector3f from, sf::Vector3f to)
{
    sf::Vector3f d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float ux = d.x / length;
    float uz = d.z / length;
    int cx0 = static_cast<int>(std::floor(from.x * 0.015625f));
    int cz0 = static_cast<int>(std::floor(from.z * 0.015625f));
    int stepX = ux > 0 ? 1 : -1;
    int stepZ = uz > 0 ? 1 : -1;
    float tMaxX = ((cx0 * 64 + (stepX > 0 ? 64 : 0)) - from.x) * (1.0f / ux);
    float tMaxZ = ((cz0 * 64 + (stepZ > 0 ? 64 : 0)) - from.z) * (1.0f / uz);
    float tDeltaX = 64 / std::fabs(ux);
    float tDeltaZ = 64 / std::fabs(uz);
    int cx = cx0, cz = cz0;
    if (tMaxZ > tMaxX)
        cx -= stepX;
    else
        cz -= stepZ;
    Cells cells;
    while (true) {
        if (tMaxZ > tMaxX) {
            cx += stepX;
            tMaxX += tDeltaX;
        } else {
            cz += stepZ;
            tMaxZ += tDeltaZ;
        }
        if (double(cx0 - cx) * (cx0 - cx) + double(cz0 - cz) * (cz0 - cz) > double(length * length))
            break;
        if (cx >= 0 && cx < 64 && cz >= 0 && cz < 64)
            cells.push_back({cx, cz});
    }
    return cells;
}

TEST(GridWalk, StartsAtTheStartCellAndFollowsTheSegment)
{
    // On past the segment's end (its length counts in cells) until it leaves the grid.
    Cells row;
    for (int32_t column = 0; column < 64; ++column)
        row.push_back({column, 0});
    EXPECT_EQ(Walk({10, 0, 10}, {200, 0, 10}), row);
    // The line crosses x = 128 before z = 128, but the axis stepped back before the start carries one
    // extra crossing, so the walk turns into the next row first.
    Cells diagonal = Walk({100, 0, 100}, {160, 0, 150});
    ASSERT_GE(diagonal.size(), 3u);
    EXPECT_EQ(Cells(diagonal.begin(), diagonal.begin() + 3), (Cells{{1, 1}, {1, 2}, {2, 2}}));
    // Going towards -x it leaves the grid after column 0.
    EXPECT_EQ(Walk({100, 0, 100}, {90, 0, 100}), (Cells{{1, 1}, {0, 1}}));
    // Vertical and zero-length segments: the start cell only.
    EXPECT_EQ(Walk({100, 50, 200}, {100, -50, 200}), (Cells{{1, 3}}));
    EXPECT_EQ(Walk({100, 50, 200}, {100, 50, 200}), (Cells{{1, 3}}));
    EXPECT_TRUE(Walk({-100, 50, 200}, {-100, -50, 200}).empty());
}

TEST(GridWalk, EndsOnceItLeavesTheGridAndSkipsFarOutside)
{
    // A billion units from inside: it ends where it leaves the grid.
    EXPECT_EQ(Walk({100, 0, 100}, {1e9f, 0, 100}).size(), 63u);
    EXPECT_EQ(Walk({100, 0, 100}, {100, 0, -1e9f}).size(), 2u);
    // From far outside towards the grid and through it.
    Cells across = Walk({-1e9f, 32, 100}, {1e9f, 32, 100});
    ASSERT_EQ(across.size(), 64u);
    EXPECT_EQ(across.front(), std::make_pair(0, 1));
    EXPECT_EQ(across.back(), std::make_pair(63, 1));
    EXPECT_EQ(Walk({1e30f, 0, 1e30f}, {0, 0, 0}).size() < 200u, true);
    EXPECT_TRUE(Walk({-1e9f, 0, -1e9f}, {-1e9f, 0, 1e9f}).empty());
    EXPECT_TRUE(Walk({-1e9f, 0, 100}, {-2e9f, 0, 100}).empty());
}

TEST(GridWalk, MatchesTheCellByCellWalk)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-1500, 5500);
    std::uniform_real_distribution<float> reach(-3000, 3000);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        sf::Vector3f from(place(random), 0, place(random));
        sf::Vector3f to = from + sf::Vector3f(reach(random), 0, reach(random));
        if (to.x == from.x || to.z == from.z)
            continue;
        ASSERT_EQ(Walk(from, to), PlainWalk(from, to)) << "from " << from << " to " << to;
        ++compared;
    }
    EXPECT_GT(compared, 2900);
}

}  // namespace
