// The vertical cylinder: enemies, the player and round decorations.
#pragma once

#include "world/collision/collision_shape.h"

namespace Collision {

class CollisionCircle : public CollisionShape {
public:
    CollisionCircle(CollisionWorld& world, uint32_t id, float radius, float height);

    void Push(CollisionShape* mover) const override;
    SegmentHit SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const override;
    CellRange GetCellRange(int32_t columns, int32_t rows, int32_t cellSize) override;

    // A radius of 0 neither pushes nor is hit.
    float radius = 0.0f;
};

// The mover as a circle, or null: only circles are ever pushed.
CollisionCircle* AsCircleMover(CollisionShape* mover);

}  // namespace Collision
