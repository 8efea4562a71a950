/*
 * Supplies the behaviour a shape kind falls back on when it overrides nothing: it pushes no one,
 * fills a single cell at its position, and ignores turning and rebuilding.
 */
#include "world/collision/collision_shape.h"

#include <cmath>

#include "world/collision/cell_coordinates.h"
#include "world/collision/collision_world.h"

namespace Collision {

CollisionShape::CollisionShape(CollisionWorld& world, uint32_t id, int32_t type, float height)
    : height(height), type(type), world_(world), id_(id)
{
}

CollisionShape::~CollisionShape() = default;

void CollisionShape::Push(CollisionShape*) const {}

SegmentHit CollisionShape::SegmentTest(const sf::Vector3f&, const sf::Vector3f&, float) const
{
    return {};
}

CellRange CollisionShape::GetCellRange(int32_t columns, int32_t rows, int32_t cellSize)
{
    // Turned away first, because converting a NaN to a whole cell number is undefined.
    if (std::isnan(position.x) || std::isnan(position.z))
        return NowhereRange();
    int32_t column = ClampCell(CellOf(position.x, cellSize), columns);
    int32_t row = ClampCell(CellOf(position.z, cellSize), rows);
    return {column, row, column, row};
}

void CollisionShape::Rotate(float, float, float, float) {}

void CollisionShape::SetPosition(float x, float y, float z, bool absolute)
{
    if (absolute)
        position = {x, y, z};
    else
        position += sf::Vector3f(x, y, z);
}

void CollisionShape::Rebuild() {}

bool CollisionShape::OverlapsInHeight(const CollisionShape& mover) const
{
    // With a top at 64 and a step height of 17, feet at 47 are still pushed, while feet at 48 walk
    // over.
    float step = static_cast<float>(world_.stepHeight);
    return mover.position.y <= position.y + height - step && position.y + 1.0f <= mover.position.y + mover.height;
}

}  // namespace Collision
