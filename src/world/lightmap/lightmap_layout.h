// The block atlas of a lightmap: one square image whose side is a power of two, cut into square
// blocks, one per lit triangle. A block is the triangle's size x size square with a margin of two
// texels on each side, so the filtering of one triangle never reads the next.
#pragma once

#include <cstdint>

inline constexpr int32_t kLightmapMargin = 2;
inline constexpr int32_t kLightmapMinSide = 128;
// Past this an image would cost hundreds of megabytes; a level that needs more loses the
// lightmap of the lit triangles the atlas has no block for.
inline constexpr int32_t kLightmapMaxSide = 8192;

struct LightmapLayout {
    int32_t side = 0;         // texels per image side; 0 when there is no image (no triangles)
    int32_t size = 0;         // texels per side of a triangle's square
    int32_t lastColumn = -1;  // highest block column, and row, index
    bool baking = true;       // texels are computed; off when only texture coordinates are wanted

    int32_t BlockSide() const { return size + 2 * kLightmapMargin; }
};

// size: texels per triangle square, negative to lay out without baking. The side is the smallest
// power of two from 128 whose block grid holds triangleCount blocks, so every triangle could be lit.
LightmapLayout ComputeLightmapLayout(int32_t size, int32_t triangleCount);
