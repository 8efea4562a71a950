// A trigger spot of a level. A cell trigger holds (column, storey, row, index); a point trigger
// holds the world point of its spot and its index. The index (0 to 9) picks one of the level's ten
// trigger entries of its definition.
#pragma once

#include <cstdint>

struct MapTrigger {
    MapTrigger(int32_t x, int32_t y, int32_t z, int32_t index) : x(x), y(y), z(z), index(index) {}

    bool operator==(const MapTrigger&) const = default;

    int32_t x;
    int32_t y;
    int32_t z;
    int32_t index;
};
