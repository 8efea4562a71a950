// Ramps: a flat, tilted surface over a four-point outline (a corner slope: three points). A mover
// standing inside the outline with its feet below the surface is lifted towards it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "world/collision/collision_shape.h"

namespace Collision {

class CollisionSlope : public CollisionShape {
public:
    CollisionSlope(CollisionWorld& world, uint32_t id, float height);

    // Pushes whatever the heights; only the surface and the room above it decide.
    void Push(CollisionShape* mover) const override;
    // Hits on the surface carry a zero normal.
    SegmentHit SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const override;
    // Also refreshes minY and maxY from the points; not clamped.
    CellRange GetCellRange(int32_t columns, int32_t rows, int32_t cellSize) override;
    void Rotate(float degrees, float pivotX, float pivotY, float pivotZ) override;
    // Moves the outline in three dimensions; bounds and side normals stay.
    void SetPosition(float x, float y, float z, bool absolute) override;
    // Plane and side normals from the corner points; too few points leave every normal zero.
    void Rebuild() override;

    // Whether the outline has the points its kind reads (4, a corner slope 3).
    bool HasCorners() const { return outline.size() >= corners_; }

    std::vector<sf::Vector3f> outline;     // world coordinates, in order
    sf::Vector3f planeNormal;              // unit normal of the surface, pointing up
    std::vector<sf::Vector3f> restPoints;  // relative to the position at the first rotation
    float minY = 0.0f;
    float maxY = 0.0f;
    float minX = 0.0f;
    float minZ = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
    std::array<sf::Vector3f, 4> sideNormals{};  // edge direction x plane normal: towards the inside

protected:
    CollisionSlope(CollisionWorld& world, uint32_t id, int32_t type, std::size_t corners, float height);

private:
    bool Inside(float x, float z) const;

    std::size_t corners_;
};

// A three-point slope: its rebuild and segment test use three sides.
class CollisionCornerSlope : public CollisionSlope {
public:
    CollisionCornerSlope(CollisionWorld& world, uint32_t id, float height);
};

}  // namespace Collision
