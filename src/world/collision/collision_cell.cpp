#include "world/collision/collision_cell.h"

#include <algorithm>

#include "world/collision/collision_shape.h"

namespace Collision {

bool CollisionCellList::Insert(uint32_t id)
{
    if (count >= kCellListLimit)
        return false;
    if (count >= capacity) {
        capacity = std::min(capacity + kCellListGrowth, kCellListLimit);
        ids.resize(capacity, 0);
    }
    // A level files its shapes as it makes them, with rising ids: those go at the end, without the
    // search (a cell holds the shapes of every storey above it).
    if (count == 0 || ids[count - 1] < id) {
        ids[count++] = id;
        return true;
    }
    auto place = std::lower_bound(ids.begin(), ids.begin() + count, id);
    if (place != ids.begin() + count && *place == id)
        return true;
    std::copy_backward(place, ids.begin() + count, ids.begin() + count + 1);
    *place = id;
    ++count;
    return true;
}

void CollisionCellList::Remove(uint32_t id)
{
    auto place = std::lower_bound(ids.begin(), ids.begin() + count, id);
    if (place == ids.begin() + count || *place != id)
        return;
    std::copy(place + 1, ids.begin() + count, place);
    --count;
}

int32_t CellListOf(int32_t type)
{
    switch (type) {
        case kTypeCircle:
            return 0;
        case kTypePolygon:
            return 1;
        case kTypeRectangle:
            return 2;
        case kTypeSlope:
            return 3;
        case kTypeCornerSlope:
            return 4;
        default:
            return -1;
    }
}

}  // namespace Collision
