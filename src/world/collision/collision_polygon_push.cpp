#include <cmath>

#include "world/collision/collision_circle.h"
#include "world/collision/collision_polygon.h"

namespace Collision {
namespace {
constexpr float kNoEdge = 999999.0f;

// Moves the mover so that it no longer reaches over the point; a centre on the point has no direction.
void PushFromPoint(CollisionCircle& mover, float pointX, float pointZ)
{
    float vx = pointX - mover.position.x;
    float vz = pointZ - mover.position.z;
    float distance = std::sqrt(vx * vx + vz * vz);
    if (!(mover.radius > distance) || distance == 0.0f)
        return;
    mover.position.x -= vx / distance * (mover.radius - distance);
    mover.position.z -= vz / distance * (mover.radius - distance);
}
}  // namespace

void CollisionPolygon::Push(CollisionShape* moverShape) const
{
    CollisionCircle* mover = AsCircleMover(moverShape);
    if (!mover || vertices.empty() || !OverlapsInHeight(*mover))
        return;
    float radius = mover->radius;
    for (const PolygonVertex& point : vertices)
        PushFromPoint(*mover, point.x, point.z);

    // The edge whose line the mover overlaps least is the one it came through; a mover wholly
    // outside any edge's line is outside the convex outline.
    float mx = mover->position.x;
    float mz = mover->position.z;
    float best = kNoEdge;
    size_t chosen = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const PolygonVertex& point = vertices[i];
        float outside =
            (point.normalX * mx + point.normalZ * mz) - (point.normalX * point.x + point.normalZ * point.z) - radius;
        if (outside > 0.0f)
            return;
        if (std::fabs(outside) < best) {
            best = std::fabs(outside);
            chosen = i;
        }
    }
    if (best == kNoEdge)
        return;
    const PolygonVertex& start = vertices[chosen];
    const PolygonVertex& end = vertices[(chosen + 1) % vertices.size()];
    float along = (mx - start.x) * start.dirX + (mz - start.z) * start.dirZ;
    float length = (end.x - start.x) * start.dirX + (end.z - start.z) * start.dirZ;
    // Only a centre beside the edge's inside is pushed by it; near the ends the point pass did the work.
    if (length > along && along > 0.0f) {
        mover->position.x = mx + start.normalX * best;
        mover->position.z = mz + start.normalZ * best;
    }
}

}  // namespace Collision
