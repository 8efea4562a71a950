// Vertical prisms over a convex outline in the x-z plane: walls, blocks, door leaves, wedges.
#pragma once

#include <vector>

#include "world/collision/collision_shape.h"

namespace Collision {

// One outline point with the data of the edge that starts at it.
struct PolygonVertex {
    float x = 0.0f;
    float z = 0.0f;
    float normalX = 0.0f;  // outward: (dirZ, -dirX)
    float normalZ = 0.0f;
    float dirX = 0.0f;  // unit direction towards the next point
    float dirZ = 0.0f;
};

class CollisionPolygon : public CollisionShape {
public:
    CollisionPolygon(CollisionWorld& world, uint32_t id, float height);

    void Push(CollisionShape* mover) const override;
    SegmentHit SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const override;
    // Not clamped: a polygon beyond the grid is filed nowhere.
    CellRange GetCellRange(int32_t columns, int32_t rows, int32_t cellSize) override;
    // Always turns the outline captured at the first rotation, so turning twice by 90 leaves it at 90.
    void Rotate(float degrees, float pivotX, float pivotY, float pivotZ) override;
    // Moves the outline with the position; the bounds stay as the last rebuild left them.
    void SetPosition(float x, float y, float z, bool absolute) override;
    void Rebuild() override;

    void AddVertex(PolygonVertex vertex);

    std::vector<PolygonVertex> vertices;     // world x and z; the last point closes to the first
    std::vector<PolygonVertex> restOutline;  // relative to the position at the first rotation
    float minX = 0.0f;
    float minZ = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;

protected:
    CollisionPolygon(CollisionWorld& world, uint32_t id, int32_t type, float height);
};

}  // namespace Collision
