#include "world/lightmap/lightmap_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int32_t LastBlockIndex(int32_t side, int32_t blockSide)
{
    return (side - kLightmapMargin) / blockSide - 1;
}

}  // namespace

LightmapLayout ComputeLightmapLayout(int32_t size, int32_t triangleCount)
{
    LightmapLayout layout;
    layout.baking = size >= 0;
    // One block must fit the largest image.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(size));
    layout.size = static_cast<int32_t>(std::min<int64_t>(magnitude, kLightmapMaxSide - 3 * kLightmapMargin));
    if (triangleCount <= 0)
        return layout;

    // The first guess: an n x m grid of blocks with n even. Under 4 triangles n would be 0.
    int64_t n = static_cast<int64_t>(std::sqrt(static_cast<double>(triangleCount)));
    if (n % 2 == 1)
        --n;
    n = std::max<int64_t>(n, 1);
    const int64_t m = triangleCount / n;
    const int64_t need = std::max(n, m) * layout.BlockSide();
    int32_t side = kLightmapMinSide;
    while (need > side && side < kLightmapMaxSide)
        side *= 2;
    // The guess ignores the margin the grid leaves at the edge, so its square may hold fewer
    // blocks than triangles (41 at size 16): grow until it holds them all.
    int32_t last = LastBlockIndex(side, layout.BlockSide());
    while (static_cast<int64_t>(last + 1) * (last + 1) < triangleCount && side < kLightmapMaxSide) {
        side *= 2;
        last = LastBlockIndex(side, layout.BlockSide());
    }
    layout.side = side;
    layout.lastColumn = last;
    return layout;
}
