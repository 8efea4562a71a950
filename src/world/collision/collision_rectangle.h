// An axis-aligned box that keeps the polygon's outline but pushes and tests segments with box arithmetic.
#pragma once

#include "world/collision/collision_polygon.h"

namespace Collision {

class CollisionRectangle : public CollisionPolygon {
public:
    // The outline about the origin, already rebuilt, so the bounds stay relative to the position.
    CollisionRectangle(CollisionWorld& world, uint32_t id, float width, float depth, float height);

    void Push(CollisionShape* mover) const override;
    // The box's slab test; a segment starting inside may report where its line entered behind the start.
    SegmentHit SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const override;
    // The box arithmetic reads bounds relative to the position, which a turned outline would not keep.
    void Rotate(float degrees, float pivotX, float pivotY, float pivotZ) override;
};

}  // namespace Collision
