/*
 * Picks a chunk size in cells from the quality setting and lays out the square grid of chunks that
 * covers the 64 by 64 cell map.
 */
#include "world/map_chunk.h"

#include <algorithm>
#include <array>
#include <cmath>

// Quality outside 0 to 5 takes the nearest end; 0 makes the whole map one chunk.
int32_t ChunkSizeForQuality(int32_t quality)
{
    static constexpr std::array<int32_t, 6> kSizes = {64, 16, 8, 4, 2, 1};
    return kSizes[static_cast<std::size_t>(std::clamp(quality, 0, 5))];
}

std::vector<std::vector<MapChunk>> MakeChunkGrid(int32_t chunkSize)
{
    // The size must divide 64, or the cells left over get no chunk.
    const int32_t n = 64 / chunkSize;
    const auto size = static_cast<float>(chunkSize);
    // The sphere reaches from the column's middle at height 128 to its corner on the ground.
    const float half = 32.0f * size;
    // For 16 cells, half is 512 and the radius about 735.
    const float radius = std::sqrt(2.0f * half * half + 128.0f * 128.0f);
    std::vector<std::vector<MapChunk>> grid(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        grid[i].resize(static_cast<std::size_t>(n));
        for (int32_t j = 0; j < n; ++j) {
            MapChunk& chunk = grid[i][j];
            chunk.centre = {size * (32.0f + 64.0f * static_cast<float>(i)), 128.0f,
                            size * (32.0f + 64.0f * static_cast<float>(j))};
            chunk.boundingRadius = radius;
        }
    }
    return grid;
}
