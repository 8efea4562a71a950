#include <gtest/gtest.h>

#include <cstdlib>

#include "world/lightmap/lightmap_layout.h"

namespace {

TEST(LightmapLayout, SideAndBlockGrid)
{
    const struct {
        int size, triangles, side, lastColumn;
    } cases[] = {
        // The first guess holds them: 6 x 6 blocks.
        {16, 36, 128, 5},
        {16, 1000, 1024, 50},
        // The guess gives 128, whose 36 blocks are too few.
        {16, 41, 256, 11},
        // Under 4 triangles the guess would divide by zero.
        {16, 1, 128, 5},
        {16, 3, 128, 5},
        {64, 1, 128, 0},
        {64, 5, 256, 2},
        // Coordinates only: the same layout.
        {-16, 36, 128, 5},
    };
    for (const auto& c : cases) {
        const LightmapLayout layout = ComputeLightmapLayout(c.size, c.triangles);
        EXPECT_EQ(layout.side, c.side) << c.size << " " << c.triangles;
        EXPECT_EQ(layout.lastColumn, c.lastColumn) << c.size << " " << c.triangles;
        EXPECT_EQ(layout.size, std::abs(c.size));
        EXPECT_EQ(layout.baking, c.size >= 0);
    }
}

// Every triangle could face a light, so the grid must hold one block per triangle.
TEST(LightmapLayout, EveryTriangleHasABlock)
{
    for (int size : {4, 16, 64}) {
        for (int triangles = 1; triangles <= 5000; ++triangles) {
            const LightmapLayout layout = ComputeLightmapLayout(size, triangles);
            const int blocks = (layout.lastColumn + 1) * (layout.lastColumn + 1);
            ASSERT_GE(blocks, triangles) << size << " " << triangles;
            ASSERT_LE((layout.lastColumn + 1) * layout.BlockSide() + kLightmapMargin, layout.side);
        }
    }
}

TEST(LightmapLayout, NoTrianglesNoImageAndHugeRequestsStayBounded)
{
    EXPECT_EQ(ComputeLightmapLayout(16, 0).side, 0);
    EXPECT_EQ(ComputeLightmapLayout(16, -5).side, 0);
    const LightmapLayout many = ComputeLightmapLayout(64, 2'000'000'000);
    EXPECT_EQ(many.side, kLightmapMaxSide);
    const LightmapLayout wide = ComputeLightmapLayout(-2'147'483'647 - 1, 10);
    EXPECT_FALSE(wide.baking);
    EXPECT_EQ(wide.side, kLightmapMaxSide);
    EXPECT_EQ(wide.lastColumn, 0);
}

}  // namespace
