/*
 * Writes to a 64 by 64 layer inside and outside its bounds, then inspects the cells directly.
 */
#include <gtest/gtest.h>

#include "world/map_layer.h"

TEST(MapLayer, OutsideTheGridReadsZeroAndWritesNothing)
{
    MapLayer layer;
    layer.Set(63, 63, 5);
    layer.Set(1, 2, 7);
    EXPECT_EQ(layer.Get(63, 63), 5);
    EXPECT_EQ(layer.cells[1][2], 7) << "[x][y]: column first";

    struct Cell {
        int32_t x, y;
    };
    for (const Cell c : {Cell{-1, 0}, Cell{64, 0}, Cell{0, -1}, Cell{3, 64}, Cell{INT32_MIN, 5}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        layer.Set(c.x, c.y, 9);
        EXPECT_EQ(layer.Get(c.x, c.y), 0);
    }
    layer.Set(64, 3, 5);
    int32_t sum = 0;
    for (const auto& column : layer.cells)
        for (int32_t cell : column)
            sum += cell;
    // 5 and 7 make 12, so a rejected write that spilled into a neighbouring column would show
    // here.
    EXPECT_EQ(sum, 12) << "only the two cells inside were written";
}
