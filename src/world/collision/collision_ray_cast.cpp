/*
 * Finds what a thick segment hits first by walking the grid cells along it and testing the shapes
 * filed there, then checking the ground plane at y = 0. The read-only cast does all the searching
 * and changes nothing. RayCast wraps it and adds one side effect, setting the ground shape's decal
 * flag when the ground was hit.
 */
#include "world/collision/collision_math.h"
#include "world/collision/collision_world.h"
#include "world/collision/grid_walk.h"

using namespace Collision;

CollisionRayHit CollisionWorld::RayCast(const sf::Vector3f& from, const sf::Vector3f& to, float radius, int32_t groupA,
                                        int32_t groupB, int32_t groupC, int32_t groupD, bool rayBlockersOnly,
                                        int32_t groupE, CollisionShape* ignore)
{
    CollisionRayHit result =
        RayCastReadOnly(from, to, radius, groupA, groupB, groupC, groupD, rayBlockersOnly, groupE, ignore);
    // The ground shape is never filed, so only the ground plane reports it as hit.
    if (result.hit && result.shape == groundShape)
        groundShape->decalFlag = true;
    return result;
}

CollisionRayHit CollisionWorld::RayCastReadOnly(const sf::Vector3f& from, const sf::Vector3f& to, float radius,
                                                int32_t groupA, int32_t groupB, int32_t groupC, int32_t groupD,
                                                bool rayBlockersOnly, int32_t groupE,
                                                const CollisionShape* ignore) const
{
    CollisionRayHit result{to, {0.0f, 0.0f, 0.0f}, false, nullptr};
    // A NaN or infinite end is answered as a miss before the grid walk or any shape sees it.
    if (!IsFinite(from) || !IsFinite(to)) {
        result.shape = groundShape;
        return result;
    }
    auto counts = [&](const CollisionShape& shape) {
        int32_t g = shape.group;
        return shape.enabled && (!rayBlockersOnly || shape.blocksRays) && &shape != ignore
               && (g == groupA || g == groupB || g == groupC || g == groupD || g == groupE);
    };

    float best = LengthSquared(to - from);
    GridWalk walk(from, to);
    int32_t column = 0;
    int32_t row = 0;
    // The hit flag is looked at only between cells, so all lists of a cell are searched and its
    // nearest hit wins; later cells are then skipped.
    while (!result.hit && walk.Next(column, row)) {
        for (const CollisionCellList& list : Cell(column, row).lists) {
            for (uint32_t id : list) {
                CollisionShape* shape = FindShape(id);
                if (!shape || !counts(*shape))
                    continue;
                // Each shape gets the whole segment, not the part within this cell, so distances
                // from different shapes compare directly.
                SegmentHit hit = shape->SegmentTest(from, to, radius);
                // A shape that only reaches the end point does not stop the segment.
                if (hit.point == to)
                    continue;
                float distance = LengthSquared(hit.point - from);
                if (distance < best) {
                    result = {hit.point, hit.normal, true, shape};
                    best = distance;
                }
            }
        }
    }

    // Runs after the shapes, so a shape hit at or above ground level stands, while a hit or end
    // point below it is replaced by the ground crossing. From y 30 to y -10, t is 30 / 40 = 0.75.
    if (result.point.y < 0.0f && !rayBlockersOnly) {
        // A segment running level below the ground meets it under its start.
        float t = from.y != to.y ? from.y / (from.y - to.y) : 0.0f;
        result.point = {ExactBlend(from.x, to.x, t), 0.0f, ExactBlend(from.z, to.z, t)};
        result.normal = {0.0f, 1.0f, 0.0f};
        result.hit = true;
        result.shape = groundShape;
    }
    // Even a miss names the ground shape, so callers must read the hit flag rather than test the
    // shape for null.
    if (!result.shape)
        result.shape = groundShape;
    return result;
}
