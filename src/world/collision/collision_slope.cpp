/*
 * Keeps a ramp's outline in world coordinates and derives from it what pushing and segment tests
 * read: the bounds, the plane normal and one inward normal per side. Points are filled in first
 * and Rebuild follows; Rotate calls it by itself, while SetPosition only shifts the points. The
 * cell range is read from the points each time, so filing follows a move without a rebuild.
 */
#include "world/collision/collision_slope.h"

#include <algorithm>
#include <cmath>

#include "core/math/degrees.h"
#include "world/collision/cell_coordinates.h"
#include "world/collision/collision_math.h"

namespace Collision {
namespace {
constexpr float kBoundsStart = 999999.0f;

// The box round the outline's points; starts far out the other way, where an empty outline leaves it.
struct OutlineBounds {
    sf::Vector3f low{kBoundsStart, kBoundsStart, kBoundsStart};
    sf::Vector3f high{-kBoundsStart, -kBoundsStart, -kBoundsStart};
    bool hasNan = false;  // a point's x or z is not a number
};

OutlineBounds BoundsOf(const std::vector<sf::Vector3f>& outline)
{
    OutlineBounds bounds;
    for (const sf::Vector3f& point : outline) {
        // The comparisons in std::min and std::max pass over a NaN, so the bounds alone would look
        // sound; the flag keeps the knowledge.
        bounds.hasNan = bounds.hasNan || std::isnan(point.x) || std::isnan(point.z);
        bounds.low = {std::min(bounds.low.x, point.x), std::min(bounds.low.y, point.y),
                      std::min(bounds.low.z, point.z)};
        bounds.high = {std::max(bounds.high.x, point.x), std::max(bounds.high.y, point.y),
                       std::max(bounds.high.z, point.z)};
    }
    return bounds;
}
}  // namespace

CollisionSlope::CollisionSlope(CollisionWorld& world, uint32_t id, float height)
    : CollisionSlope(world, id, kTypeSlope, 4, height)
{
}

CollisionSlope::CollisionSlope(CollisionWorld& world, uint32_t id, int32_t type, size_t corners, float height)
    : CollisionShape(world, id, type, height), corners_(corners)
{
}

CollisionCornerSlope::CollisionCornerSlope(CollisionWorld& world, uint32_t id, float height)
    : CollisionSlope(world, id, kTypeCornerSlope, 3, height)
{
}

void CollisionSlope::Rebuild()
{
    // Cleared before the early returns, so an outline that lost its corners keeps no old plane;
    // Push takes a zero y as nothing to lift to.
    planeNormal = {};
    sideNormals.fill({});
    if (outline.empty())
        return;
    const OutlineBounds bounds = BoundsOf(outline);
    minY = bounds.low.y;
    maxY = bounds.high.y;
    minX = bounds.low.x;
    minZ = bounds.low.z;
    width = bounds.high.x - bounds.low.x;
    depth = bounds.high.z - bounds.low.z;
    if (!HasCorners())
        return;
    // The order of the points decides the sign: (0,0,0), (64,0,0), (64,0,64) give a normal along
    // +y, and the reverse order gives one along -y. A fourth point has no say in the plane.
    planeNormal = Normalized(Cross(outline[2] - outline[0], outline[1] - outline[0]));
    for (size_t k = 0; k < corners_; ++k) {
        sf::Vector3f direction = Normalized(outline[(k + 1) % corners_] - outline[k]);
        sideNormals[k] = Cross(direction, planeNormal);
    }
}

void CollisionSlope::SetPosition(float x, float y, float z, bool absolute)
{
    sf::Vector3f target(x, y, z);
    for (sf::Vector3f& point : outline) {
        // Needs the old position, so the base class stores the new one only after the loop. A
        // point at 12 with the position at 10, sent to 100, lands at 102.
        if (absolute)
            point -= position;
        point += target;
    }
    CollisionShape::SetPosition(x, y, z, absolute);
}

void CollisionSlope::Rotate(float degrees, float pivotX, float pivotY, float pivotZ)
{
    // Taken once, so each angle counts from this rest pose and not from the last turn: two calls
    // with 90 leave the slope at 90, and rounding does not build up.
    if (restPoints.empty()) {
        restPoints = outline;
        for (sf::Vector3f& point : restPoints)
            point -= position;
    }
    float angle = degrees * kDegreesToRadians;
    float cosine = std::cos(angle);
    float sine = std::sin(angle);
    const sf::Vector3f pivot(pivotX, pivotY, pivotZ);
    size_t count = std::min(outline.size(), restPoints.size());
    for (size_t i = 0; i < count; ++i) {
        sf::Vector3f p = restPoints[i] - pivot;
        // At 90 degrees an offset of (1, 0) from the pivot in x and z becomes (0, -1); heights
        // stay.
        sf::Vector3f turned(p.x * cosine + p.z * sine, p.y, p.z * cosine - p.x * sine);
        outline[i] = turned + pivot + position;
    }
    Rebuild();
}

CellRange CollisionSlope::GetCellRange(int32_t, int32_t, int32_t cellSize)
{
    const OutlineBounds bounds = BoundsOf(outline);
    if (outline.empty())
        return NowhereRange();
    minY = bounds.low.y;
    maxY = bounds.high.y;
    if (bounds.hasNan)
        return NowhereRange();
    return {CellOf(bounds.low.x, cellSize), CellOf(bounds.low.z, cellSize), CellOf(bounds.high.x, cellSize),
            CellOf(bounds.high.z, cellSize)};
}

bool CollisionSlope::Inside(float x, float z) const
{
    // Even-odd count of the edges crossed on the way towards +x; a crossing exactly at x does not count.
    bool inside = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const sf::Vector3f& a = outline[i];
        const sf::Vector3f& b = outline[i == 0 ? outline.size() - 1 : i - 1];
        // One end counts as above and the other not, so a corner exactly at z is not counted twice
        // and a level edge never reaches the division below.
        if ((a.z > z) != (b.z > z)) {
            float crossing = (z - a.z) * (b.x - a.x) / (b.z - a.z) + a.x;
            if (crossing > x)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace Collision
