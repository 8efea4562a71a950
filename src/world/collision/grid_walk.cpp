#include "world/collision/grid_walk.h"

#include <cmath>
#include <limits>

#include "world/collision/cell_coordinates.h"
#include "world/collision/collision_math.h"

namespace Collision {
namespace {
constexpr float kCellScale = 0.015625f;
constexpr float kCellSize = 64.0f;
// Farther than this many cells outside the grid the walk jumps ahead to here: the cells it would pass
// one by one lie outside the grid and hold nothing.
constexpr double kReach = 3.0;
constexpr double kLastCell = kGridCells - 1;
constexpr float kNever = std::numeric_limits<float>::infinity();

// The first crossing of a cell edge and the distance between crossings along one axis; an axis the
// direction does not move along (or only by a vanishing amount) never steps.
void AxisStart(float start, double startCell, float unit, int32_t step, float& tMax, float& tDelta)
{
    tMax = kNever;
    tDelta = kNever;
    if (unit == 0.0f)
        return;
    float inverse = 1.0f / unit;
    float delta = kCellSize / std::fabs(unit);
    if (!std::isfinite(inverse) || !std::isfinite(delta))
        return;
    float edge = static_cast<float>(startCell) * kCellSize + (step > 0 ? kCellSize : 0.0f);
    tMax = (edge - start) * inverse;
    tDelta = delta;
}

// How many crossings at tMax, tMax + tDelta, ... come no later than `time` (or strictly before it).
double CrossingsUntil(float tMax, float tDelta, double time, bool inclusive)
{
    if (std::isinf(tMax))
        return 0.0;
    double span = (time - tMax) / tDelta;
    if (inclusive)
        return span >= 0.0 ? std::floor(span) + 1.0 : 0.0;
    return span > 0.0 ? std::ceil(span) : 0.0;
}

// Takes `steps` crossings on one axis at once; an axis that never steps is left alone.
void Advance(double& cell, float& tMax, int32_t step, float tDelta, double steps)
{
    if (steps <= 0.0)
        return;
    cell += steps * step;
    tMax = static_cast<float>(tMax + steps * tDelta);
}
}  // namespace

GridWalk::GridWalk(const sf::Vector3f& from, const sf::Vector3f& to)
{
    sf::Vector3f delta = to - from;
    float length = Length(delta);
    lengthSquared_ = length * length;
    startColumn_ = std::floor(static_cast<double>(from.x * kCellScale));
    startRow_ = std::floor(static_cast<double>(from.z * kCellScale));
    column_ = startColumn_;
    row_ = startRow_;
    float ux = length != 0.0f ? delta.x / length : 0.0f;
    float uz = length != 0.0f ? delta.z / length : 0.0f;
    stepX_ = ux > 0.0f ? 1 : -1;
    stepZ_ = uz > 0.0f ? 1 : -1;
    AxisStart(from.x, startColumn_, ux, stepX_, tMaxX_, tDeltaX_);
    AxisStart(from.z, startRow_, uz, stepZ_, tMaxZ_, tDeltaZ_);
    // A vertical or zero-length segment looks at its start cell only.
    moves_ = !std::isinf(tMaxX_) || !std::isinf(tMaxZ_);
    if (!moves_)
        return;
    // Step back one cell so that the first step lands on the start cell; the axis stepped then
    // carries one extra crossing for the rest of the walk.
    if (tMaxZ_ > tMaxX_)
        column_ -= stepX_;
    else
        row_ -= stepZ_;
}

void GridWalk::Step()
{
    if (tMaxZ_ > tMaxX_) {
        column_ += stepX_;
        tMaxX_ += tDeltaX_;
    } else {
        row_ += stepZ_;
        tMaxZ_ += tDeltaZ_;
    }
}

bool GridWalk::PastLength() const
{
    // Cells against units, as the walk has always done: it runs on well past the segment's end.
    double dx = startColumn_ - column_;
    double dz = startRow_ - row_;
    return dx * dx + dz * dz > static_cast<double>(lengthSquared_);
}

bool GridWalk::LeftForGood() const
{
    bool xStays = std::isinf(tMaxX_);
    bool zStays = std::isinf(tMaxZ_);
    return (column_ < 0.0 && (stepX_ < 0 || xStays)) || (column_ > kLastCell && (stepX_ > 0 || xStays))
           || (row_ < 0.0 && (stepZ_ < 0 || zStays)) || (row_ > kLastCell && (stepZ_ > 0 || zStays));
}

void GridWalk::SkipTowardsGrid()
{
    // Crossings are processed in time order, a z crossing first when both fall together; the cells
    // passed over lie farther than kReach outside the grid on the skipped axis, so none is filed.
    if (column_ < -kReach || column_ > kLastCell + kReach) {
        double target = stepX_ > 0 ? -kReach : kLastCell + kReach;
        double steps = (target - column_) * stepX_;
        double last = tMaxX_ + (steps - 1.0) * tDeltaX_;
        Advance(row_, tMaxZ_, stepZ_, tDeltaZ_, CrossingsUntil(tMaxZ_, tDeltaZ_, last, true));
        column_ = target;
        tMaxX_ = static_cast<float>(tMaxX_ + steps * tDeltaX_);
        return;
    }
    double target = stepZ_ > 0 ? -kReach : kLastCell + kReach;
    double steps = (target - row_) * stepZ_;
    double last = tMaxZ_ + (steps - 1.0) * tDeltaZ_;
    Advance(column_, tMaxX_, stepX_, tDeltaX_, CrossingsUntil(tMaxX_, tDeltaX_, last, false));
    row_ = target;
    tMaxZ_ = static_cast<float>(tMaxZ_ + steps * tDeltaZ_);
}

bool GridWalk::InGrid() const
{
    return column_ >= 0.0 && column_ <= kLastCell && row_ >= 0.0 && row_ <= kLastCell;
}

bool GridWalk::Next(int32_t& column, int32_t& row)
{
    if (done_)
        return false;
    if (!moves_) {
        done_ = true;
    } else {
        do {
            Step();
            while (!(PastLength() || LeftForGood())) {
                if (!(column_ < -kReach || column_ > kLastCell + kReach || row_ < -kReach || row_ > kLastCell + kReach))
                    break;
                SkipTowardsGrid();
            }
            if (PastLength() || LeftForGood()) {
                done_ = true;
                return false;
            }
        } while (!InGrid());
    }
    if (!InGrid())
        return false;
    column = static_cast<int32_t>(column_);
    row = static_cast<int32_t>(row_);
    return true;
}

}  // namespace Collision
