/*
 * Specialises the polygon for boxes aligned with the x and z axes, which allows simpler tests than
 * walking edges. The constructor lays the outline around the origin and rebuilds once, giving the
 * size and the corner offsets. Pushing uses those bounds together with the position, and falls
 * back on the outline points only near corners. The segment test works from position and size
 * alone.
 */
#include "world/collision/collision_rectangle.h"

#include <algorithm>
#include <cmath>

#include "world/collision/collision_circle.h"
#include "world/collision/collision_math.h"

namespace Collision {
namespace {
constexpr float kSlabFar = 1e13f;
constexpr float kParallel = 1e-6f;
}  // namespace

CollisionRectangle::CollisionRectangle(CollisionWorld& world, uint32_t id, float boxWidth, float boxDepth,
                                       float boxHeight)
    : CollisionPolygon(world, id, kTypeRectangle, boxHeight)
{
    float halfWidth = boxWidth / 2.0f;
    float halfDepth = boxDepth / 2.0f;
    vertices = {{-halfWidth, -halfDepth}, {halfWidth, -halfDepth}, {halfWidth, halfDepth}, {-halfWidth, halfDepth}};
    // Run while the points are centred on the origin, so minX and minZ are offsets from the
    // position. Push adds the position to them; a rebuild after a move would count it twice.
    Rebuild();
}

// Turning is ignored, because both tests below assume sides parallel to the axes.
void CollisionRectangle::Rotate(float, float, float, float) {}

void CollisionRectangle::Push(CollisionShape* moverShape) const
{
    CollisionCircle* mover = AsCircleMover(moverShape);
    if (!mover || !OverlapsInHeight(*mover))
        return;
    float radius = mover->radius;
    sf::Vector3f& m = mover->position;
    float lowX = position.x + minX;
    float highX = lowX + width;
    float lowZ = position.z + minZ;
    float highZ = lowZ + depth;

    if ((lowX < m.x && m.x < highX) || (lowZ < m.z && m.z < highZ)) {
        // Beside a face: out through the face of the smaller overlap (z on a tie, then towards +).
        float left = (m.x + radius) - lowX;
        // Each value is how far the mover would have to go to clear one face. For a box from 0 to
        // 10 and a mover of radius 2 at x 9, left is 11 and right is 3, so it moves by +3 to 12
        // and just touches the face. An overlap of zero or less means no contact and no move.
        float right = highX - (m.x - radius);
        float back = (m.z + radius) - lowZ;
        float front = highZ - (m.z - radius);
        float overlapX = std::min(right, left);
        float overlapZ = std::min(front, back);
        if (overlapZ > overlapX) {
            if (overlapX > 0.0f)
                m.x += right > left ? -overlapX : overlapX;
        } else if (overlapZ > 0.0f) {
            m.z += front > back ? -overlapZ : overlapZ;
        }
        return;
    }
    // In a corner region only the first corner within reach pushes.
    for (const PolygonVertex& point : vertices) {
        float vx = point.x - m.x;
        float vz = point.z - m.z;
        float distance = std::sqrt(vx * vx + vz * vz);
        if (distance < radius) {
            if (distance != 0.0f) {
                m.x -= vx / distance * (radius - distance);
                m.z -= vz / distance * (radius - distance);
            }
            return;
        }
    }
}

// Clips the segment's line against the box's three pairs of planes, with t as a fraction of the
// segment from 0 to 1. The segment's radius is not used.
SegmentHit CollisionRectangle::SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float) const
{
    SegmentHit miss{to, {0.0f, 0.0f, 0.0f}};
    float top = position.y + height;
    if ((from.y > top && to.y > top) || (from.y < position.y && to.y < position.y))
        return miss;
    const sf::Vector3f low(position.x - width / 2.0f, position.y, position.z - depth / 2.0f);
    const sf::Vector3f high(position.x + width / 2.0f, top, position.z + depth / 2.0f);
    const sf::Vector3f delta = to - from;

    float tNear = -kSlabFar;
    float tFar = kSlabFar;
    sf::Vector3f normal;
    for (int axis = 0; axis < 3; ++axis) {
        auto pick = [axis](const sf::Vector3f& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        float origin = pick(from);
        float d = pick(delta);
        float lo = pick(low);
        float hi = pick(high);
        // A segment parallel to this pair of planes never crosses them: it misses if it starts
        // outside them, and otherwise this axis sets no limit.
        if (std::fabs(d) < kParallel) {
            if (origin < lo || origin > hi)
                return miss;
            continue;
        }
        float t1 = (hi - origin) / d;
        float t2 = (lo - origin) / d;
        // The line is inside the box only once it has entered all three slabs, so the latest entry
        // counts and its axis supplies the normal. From x -10 to 10 against a box from -2 to 2,
        // the entry is t = 0.4 with normal -x.
        if (std::min(t1, t2) > tNear) {
            tNear = std::min(t1, t2);
            // The face the segment's line enters through.
            float sign = d < 0.0f ? 1.0f : -1.0f;
            normal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
        }
        tFar = std::min(tFar, std::max(t1, t2));
        // Entering one slab after leaving another means the line passes the box by; a negative
        // exit means the box lies behind the start.
        if (tNear > tFar || tFar < 0.0f)
            return miss;
    }
    sf::Vector3f p = from + tNear * delta;
    // The line may reach the box only beyond the segment's end, which counts as a miss.
    if (LengthSquared(delta) >= LengthSquared(p - from))
        return {p, normal};
    return miss;
}

}  // namespace Collision
