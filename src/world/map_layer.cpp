#include "world/map_layer.h"

namespace {
// Taken as unsigned, a negative index is far above the grid too.
bool Inside(int32_t x, int32_t y)
{
    return static_cast<uint32_t>(x) < MapLayer::kSize && static_cast<uint32_t>(y) < MapLayer::kSize;
}
}  // namespace

int32_t MapLayer::Get(int32_t x, int32_t y) const
{
    return Inside(x, y) ? cells[x][y] : 0;
}

void MapLayer::Set(int32_t x, int32_t y, int32_t value)
{
    if (Inside(x, y))
        cells[x][y] = value;
}
