// Turning world coordinates into grid cell numbers without undefined conversions.
#pragma once

#include <cstdint>

#include "world/collision/collision_shape.h"

namespace Collision {

constexpr int32_t kGridCells = 64;
// Cell numbers are held within these bounds, one beyond the widening of filing on each side, so a
// shape far outside the grid (or at an infinite position) files exactly as one just outside it.
constexpr int32_t kLowestCell = -2;
constexpr int32_t kHighestCell = kGridCells + 1;

// floor(v / cellSize) with the reciprocal taken as a float, held within kLowestCell ... kHighestCell;
// NaN gives kHighestCell.
int32_t CellOf(float v, int32_t cellSize);

// A range beyond the grid that stays beyond it when widened: a shape at a NaN position files nowhere.
CellRange NowhereRange();

int32_t ClampCell(int32_t cell, int32_t count);

}  // namespace Collision
