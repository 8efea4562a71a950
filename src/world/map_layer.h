// One 64 x 64 grid of one storey and one map-file layer, indexed [x][y] (column, row). It is
// always 64 x 64, whatever size the map file gives; indices outside it read 0 and write nothing.
#pragma once

#include <array>
#include <cstdint>

class MapLayer {
public:
    static constexpr int32_t kSize = 64;

    int32_t Get(int32_t x, int32_t y) const;
    void Set(int32_t x, int32_t y, int32_t value);

    std::array<std::array<int32_t, kSize>, kSize> cells{};
};
