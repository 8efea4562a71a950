// One cell of the collision grid: a sorted list of shape ids per shape kind.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Collision {

constexpr uint32_t kCellListLimit = 4096;
constexpr uint32_t kCellListGrowth = 100;
constexpr int32_t kShapeKinds = 5;

// Ascending ids without repeats; the storage grows in steps of 100 and never shrinks.
struct CollisionCellList {
    uint32_t capacity = 0;
    std::vector<uint32_t> ids;  // sized to capacity; the first `count` are in use
    uint32_t count = 0;

    // True when the id is in the list afterwards; a full list refuses a new id.
    bool Insert(uint32_t id);
    void Remove(uint32_t id);
    // Forgets the ids but keeps the storage, for lists reused from call to call or level to level.
    void Empty() { count = 0; }
    const uint32_t* begin() const { return ids.data(); }
    const uint32_t* end() const { return ids.data() + count; }
};

// The lists in the order circles, polygons, rectangles, slopes, corner slopes.
struct CollisionCell {
    std::array<CollisionCellList, kShapeKinds> lists;
};

// The list position of a shape type in a cell, or -1 for a type that is no shape kind.
int32_t CellListOf(int32_t type);

}  // namespace Collision
