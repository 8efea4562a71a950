// The base of the five collision shape kinds, the results of their operations and the collision groups.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>

class Entity;
class CollisionWorld;

namespace Collision {

// Groups: casts choose the groups they see; pushes skip kGroupEnemyBarrier.
constexpr int32_t kGroupMapGeometry = 0;
constexpr int32_t kGroupEnemies = 1;
constexpr int32_t kGroupDecorations = 2;
constexpr int32_t kGroupSpecialGeometry = 3;
constexpr int32_t kGroupEnemyBarrier = 4;
// The player's own circle: no cast names it, so it never stands in a sight line, a shot or its own probes.
constexpr int32_t kGroupPlayer = 5;

constexpr int32_t kTypeCircle = 1;
constexpr int32_t kTypeRectangle = 2;
constexpr int32_t kTypePolygon = 3;
constexpr int32_t kTypeSlope = 4;
constexpr int32_t kTypeCornerSlope = 5;

// Where a segment first meets a shape; a miss gives the segment's end and a zero normal.
struct SegmentHit {
    sf::Vector3f point;
    sf::Vector3f normal;
};

// Inclusive cell columns (x) and rows (z) a shape covers.
struct CellRange {
    int32_t firstX = 0;
    int32_t firstZ = 0;
    int32_t lastX = 0;
    int32_t lastZ = 0;
};

class CollisionShape {
public:
    // Shapes are made by the factories of the world, which owns them and hands out the id.
    CollisionShape(CollisionWorld& world, uint32_t id, int32_t type, float height);
    CollisionShape(const CollisionShape&) = delete;
    CollisionShape& operator=(const CollisionShape&) = delete;

    virtual ~CollisionShape();
    // Moves the mover (only its position) out of this shape.
    virtual void Push(CollisionShape* mover) const;
    virtual SegmentHit SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const;
    virtual CellRange GetCellRange(int32_t columns, int32_t rows, int32_t cellSize);
    // Turns the shape about the vertical axis; shapes without an outline stay as they are.
    virtual void Rotate(float degrees, float pivotX, float pivotY, float pivotZ);
    virtual void SetPosition(float x, float y, float z, bool absolute);
    // Recomputes what the outline kinds derive from their points; nothing for the others.
    virtual void Rebuild();

    uint32_t Id() const { return id_; }
    CollisionWorld& World() const { return world_; }

    // Whether this shape and the mover meet in height, so that this shape pushes it; a mover whose
    // feet are within the world's step height of this shape's top walks over it.
    bool OverlapsInHeight(const CollisionShape& mover) const;

    sf::Vector3f position;
    float height = 0.0f;
    Entity* owner = nullptr;
    int32_t group = kGroupMapGeometry;
    int32_t type = 0;
    bool enabled = true;
    bool blocksRays = true;
    bool decalFlag = false;

private:
    CollisionWorld& world_;
    uint32_t id_;
};

}  // namespace Collision
