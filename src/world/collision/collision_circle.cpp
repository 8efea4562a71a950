/*
 * Implements the cylinder's part in collisions: pushing another circle out sideways, stopping a
 * segment, and naming the grid cells it covers. Pushing changes the mover's x and z only, while
 * height merely decides whether the two meet. The segment test tries the side first and then both
 * caps, keeping the smallest distance along the segment.
 */
#include "world/collision/collision_circle.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "world/collision/cell_coordinates.h"
#include "world/collision/collision_math.h"

namespace Collision {

CollisionCircle::CollisionCircle(CollisionWorld& world, uint32_t id, float radius, float height)
    : CollisionShape(world, id, kTypeCircle, height), radius(radius)
{
}

CollisionCircle* AsCircleMover(CollisionShape* mover)
{
    if (!mover || mover->type != kTypeCircle)
        return nullptr;
    return dynamic_cast<CollisionCircle*>(mover);
}

void CollisionCircle::Push(CollisionShape* moverShape) const
{
    CollisionCircle* mover = AsCircleMover(moverShape);
    if (!mover || radius == 0.0f || !OverlapsInHeight(*mover))
        return;
    float dx = position.x - mover->position.x;
    float dz = position.z - mover->position.z;
    float distance = std::sqrt(dx * dx + dz * dz);
    float reach = radius + mover->radius;
    // Written as a negated comparison so that a NaN distance also leaves here. Equal centres give
    // no direction to push in, and would divide by zero below.
    if (!(distance < reach) || distance == 0.0f)
        return;
    // Enemies are not pushed apart by each other or by round decorations; walls still move them.
    if (mover->group == kGroupEnemies)
        return;
    // The offset runs from the mover to this circle, so subtracting it moves the mover away. With
    // dx 3, dz 4 and reach 7, the distance is 5 and the mover shifts by -1.2 and -1.6, ending
    // exactly 7 away.
    mover->position.x -= dx / distance * (reach - distance);
    mover->position.z -= dz / distance * (reach - distance);
}

SegmentHit CollisionCircle::SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float segmentRadius) const
{
    // A miss is reported as the segment's end point with a zero normal.
    SegmentHit hit{to, {0.0f, 0.0f, 0.0f}};
    if (radius == 0.0f)
        return hit;
    float reach = std::fabs(segmentRadius) + radius;
    sf::Vector3f delta = to - from;
    float length = Length(delta);
    sf::Vector3f u = length != 0.0f ? delta / length : delta;
    float top = position.y + height;
    float best = FLT_MAX;

    sf::Vector3f f = from - position;
    // Solves for where the segment's line crosses the widened circle in the x-z plane. Because u
    // has unit length, t is a distance in world units. Starting 10 before the centre with reach 5
    // gives a = 1, b = -20, c = 75, so t is 5 and 15. A vertical segment has a = 0 and can only
    // meet the caps.
    float a = u.x * u.x + u.z * u.z;
    float b = 2.0f * (f.x * u.x + f.z * u.z);
    float c = f.x * f.x + f.z * f.z - reach * reach;
    float discriminant = b * b - 4.0f * a * c;
    if (discriminant >= 0.0f && a != 0.0f) {
        float root = std::sqrt(discriminant);
        float t1 = (-b - root) * (0.5f / a);
        float t2 = (root - b) * (0.5f / a);
        float tMin = std::fmin(t1, t2);
        float tMax = std::fmax(t1, t2);
        auto onSide = [&](float t) {
            float y = from.y + t * u.y;
            return t >= 0.0f && t <= length && y >= position.y && y <= top;
        };
        // A segment starting inside the cylinder meets its side where it leaves.
        float t = onSide(tMin) ? tMin : tMax;
        if (onSide(t)) {
            hit.point = from + t * u;
            hit.normal = Normalized({hit.point.x - position.x, 0.0f, hit.point.z - position.z});
            best = t;
        }
    }

    if (u.y != 0.0f) {
        for (float cap : {position.y, top}) {
            float t = (cap - from.y) / u.y;
            sf::Vector3f p = from + t * u;
            float ox = p.x - position.x;
            float oz = p.z - position.z;
            if (t >= 0.0f && t <= length && ox * ox + oz * oz <= reach * reach && t < best) {
                hit.point = p;
                hit.normal = cap == position.y ? sf::Vector3f(0.0f, 1.0f, 0.0f) : sf::Vector3f(0.0f, -1.0f, 0.0f);
                best = t;
            }
        }
    }
    return hit;
}

CellRange CollisionCircle::GetCellRange(int32_t columns, int32_t rows, int32_t cellSize)
{
    if (std::isnan(position.x) || std::isnan(position.z) || std::isnan(radius))
        return NowhereRange();
    return {ClampCell(CellOf(position.x - radius, cellSize), columns),
            ClampCell(CellOf(position.z - radius, cellSize), rows),
            ClampCell(CellOf(position.x + radius, cellSize), columns),
            ClampCell(CellOf(position.z + radius, cellSize), rows)};
}

}  // namespace Collision
