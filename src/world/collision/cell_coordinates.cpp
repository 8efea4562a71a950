/*
 * Converts world coordinates to bounded cell numbers for filing shapes in the grid.
 */
#include "world/collision/cell_coordinates.h"

#include <algorithm>
#include <cmath>

namespace Collision {

int32_t CellOf(float v, int32_t cellSize)
{
    float scaled = v * (1.0f / static_cast<float>(cellSize));
    if (std::isnan(scaled))
        return kHighestCell;
    // Clamping precedes the integer conversion, which is undefined for floats out of range.
    // Flooring matters below zero: -0.1 gives cell -1, not 0.
    scaled = std::clamp(scaled, static_cast<float>(kLowestCell), static_cast<float>(kHighestCell));
    return static_cast<int32_t>(std::floor(scaled));
}

CellRange NowhereRange()
{
    return {kHighestCell, kHighestCell, kHighestCell, kHighestCell};
}

int32_t ClampCell(int32_t cell, int32_t count)
{
    return std::max(0, std::min(cell, count - 1));
}

}  // namespace Collision
