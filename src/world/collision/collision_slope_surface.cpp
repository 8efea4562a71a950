// How a slope lifts movers and stops segments.
#include "world/collision/collision_circle.h"
#include "world/collision/collision_math.h"
#include "world/collision/collision_slope.h"
#include "world/collision/collision_world.h"

namespace Collision {
namespace {
constexpr int32_t kUnusedGroup = -1;
}  // namespace

void CollisionSlope::Push(CollisionShape* moverShape) const
{
    CollisionCircle* mover = AsCircleMover(moverShape);
    // A surface standing on edge (or not yet built) has no height to lift anything to.
    if (!mover || !HasCorners() || planeNormal.y == 0.0f)
        return;
    const sf::Vector3f m = mover->position;
    if (!Inside(m.x, m.z))
        return;
    const sf::Vector3f& n = planeNormal;
    float surface = -((n.x * m.x - Dot(n, outline[0]) + n.z * m.z) / n.y);
    if (surface > m.y + mover->height || m.y > surface)
        return;
    float lift = surface - m.y;
    if (!(lift > 0.0f))
        return;
    // Nudged off the surface along its normal; when something stands in the mover's height there,
    // the nudge is taken whole, otherwise the mover climbs half the way at a time.
    sf::Vector3f nudged = m + 2.0f * lift * n;
    sf::Vector3f head = nudged + sf::Vector3f(0.0f, mover->height, 0.0f);
    CollisionRayHit room = World().RayCast(nudged, head, 0.0f, kGroupMapGeometry, kGroupSpecialGeometry, kUnusedGroup,
                                           kUnusedGroup, false, kUnusedGroup, nullptr);
    if (room.hit)
        mover->position = nudged;
    else
        mover->position.y += lift * 0.5f;
}

SegmentHit CollisionSlope::SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float) const
{
    SegmentHit miss{to, {0.0f, 0.0f, 0.0f}};
    if (!HasCorners() || (from.y > maxY && to.y > maxY) || (from.y < minY && to.y < minY))
        return miss;
    const sf::Vector3f& origin = outline[0];
    float dFrom = Dot(from - origin, planeNormal);
    float dTo = Dot(to - origin, planeNormal);
    if ((dFrom > 0.0f && dTo > 0.0f) || (dFrom < 0.0f && dTo < 0.0f))
        return miss;
    sf::Vector3f crossing = dFrom == 0.0f ? from : dTo == 0.0f ? to : Lerp(from, to, dFrom / (dFrom - dTo));
    for (size_t k = 0; k < corners_; ++k) {
        if (!(Dot(crossing - outline[k], sideNormals[k]) > 0.0f))
            return miss;
    }
    return {crossing, {0.0f, 0.0f, 0.0f}};
}

}  // namespace Collision
