// The collision world: owns every collision shape of the running level and files them in a
// 64 x 64 grid of 64-unit cells, so a shape meets only the shapes filed near it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/collision/collision_cell.h"
#include "world/collision/collision_circle.h"
#include "world/collision/collision_polygon.h"
#include "world/collision/collision_rectangle.h"
#include "world/collision/collision_slope.h"

// What a segment cast met; a miss gives the segment's end, a zero normal and the ground shape.
struct CollisionRayHit {
    sf::Vector3f point;
    sf::Vector3f normal;
    bool hit = false;
    Collision::CollisionShape* shape = nullptr;  // never null in a cast's result
};

class CollisionWorld {
public:
    // Owning table of one shape kind, keyed by the shape itself.
    using ShapeTable = std::unordered_map<const Collision::CollisionShape*, std::unique_ptr<Collision::CollisionShape>>;

    static constexpr int32_t kCellSize = 64;
    static constexpr int32_t kStartStepHeight = 17;

    // Empty tables and grid, and the ground shape.
    CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;
    ~CollisionWorld();

    // Factories: the world owns what they make. The unplaced ones are not filed.
    Collision::CollisionCircle* AddCircle(float radius, float height);
    Collision::CollisionPolygon* AddPolygon(float height);
    Collision::CollisionRectangle* AddRectangle(float x, float y, float z, float width, float depth, float height,
                                                int32_t group);
    // A box-shaped polygon; the offset moves the outline off the position (a door leaf beside its hinge).
    Collision::CollisionPolygon* AddBox(float x, float y, float z, float width, float depth, float height,
                                        int32_t group, float offsetX, float offsetZ);
    // The half-cell wedge of tile codes 37 to 40; the code chooses the corner of its right angle.
    Collision::CollisionPolygon* AddTilePolygon(float x, float y, float z, int32_t code);

    // Empty slopes for the level build to fill, rebuild, place and file.
    Collision::CollisionSlope* AddSlope(float height);
    Collision::CollisionCornerSlope* AddCornerSlope(float height);

    void AddToGrid(Collision::CollisionShape* shape, int32_t group);
    // Unfiles the shape from the cells of its current extent; with destroy the world also deletes it.
    void RemoveFromGrid(Collision::CollisionShape* shape, bool destroy);
    void RemoveFromCell(int32_t column, int32_t row, uint32_t id, int32_t type);
    void SetShapePosition(Collision::CollisionShape* shape, float x, float y, float z, bool regrid, bool absolute);
    // Lets the enabled shapes filed in the mover's cells push it, in list and id order.
    void ResolveShape(Collision::CollisionShape* mover, bool regrid);
    // Every enabled circle filed in the grid, once each, in id order.
    std::vector<Collision::CollisionShape*> CollectCircles();
    // The first shape of the given groups that the segment meets, walking the grid from its start:
    // the nearest hit of the first cell that has one. Below height 0 the ground plane counts, unless
    // only ray blockers are asked for. Pass -1 for unused groups.
    CollisionRayHit RayCast(const sf::Vector3f& from, const sf::Vector3f& to, float radius, int32_t groupA,
                            int32_t groupB, int32_t groupC, int32_t groupD, bool rayBlockersOnly, int32_t groupE,
                            Collision::CollisionShape* ignore);
    // The same cast writing nothing, so that several threads may cast at once: a ground-plane hit
    // is reported with the ground shape, whose decal flag RayCast sets and this leaves alone.
    CollisionRayHit RayCastReadOnly(const sf::Vector3f& from, const sf::Vector3f& to, float radius, int32_t groupA,
                                    int32_t groupB, int32_t groupC, int32_t groupD, bool rayBlockersOnly,
                                    int32_t groupE, const Collision::CollisionShape* ignore) const;
    // Deletes every shape, empties the grid, restarts the ids and makes a new ground shape.
    void Clear();

    // The shape with this id, or null once it is gone.
    Collision::CollisionShape* FindShape(uint32_t id) const;
    // The cell of column and row 0 ... 63.
    const Collision::CollisionCell& Cell(int32_t column, int32_t row) const;

    ShapeTable circles;
    ShapeTable polygons;
    ShapeTable rectangles;
    ShapeTable slopes;
    ShapeTable cornerSlopes;
    // Disabled, radius 0, never filed; ray casts report it for the ground plane.
    Collision::CollisionCircle* groundShape = nullptr;
    int32_t stepHeight = kStartStepHeight;

private:
    template <typename Shape, typename... Args>
    Shape* Make(ShapeTable& table, Args... args);
    void MakeGroundShape();
    ShapeTable* TableOf(int32_t type);
    // Takes the shape out of whichever table holds it; null when the world does not own it.
    std::unique_ptr<Collision::CollisionShape> Release(Collision::CollisionShape* shape);
    // The shape's own cell range, one cell wider on each side, cut to the grid.
    Collision::CellRange FilingRange(Collision::CollisionShape& shape);
    void GatherCandidates(const Collision::CellRange& range);

    std::vector<Collision::CollisionCell> cells_;  // empty until the first shape is filed
    // Id -> shape, in creation order; a destroyed shape leaves a null entry.
    std::vector<Collision::CollisionShape*> registry_;
    // Reused from call to call so that resolving and collecting allocate nothing after the first call.
    std::array<Collision::CollisionCellList, Collision::kShapeKinds> candidates_;
    std::vector<uint32_t> collected_;
};
