/*
 * Keeps a polygon's outline, edge data and bounds in step as it is built, moved and turned, and
 * finds the cells it covers. Points are added first, and Rebuild then derives the directions,
 * normals and bounds from them. Moving shifts the points without a rebuild, as directions do not
 * change, while turning recomputes the points from a saved outline and rebuilds.
 */
#include "world/collision/collision_polygon.h"

#include <algorithm>
#include <cmath>

#include "core/math/degrees.h"
#include "world/collision/cell_coordinates.h"

namespace Collision {
namespace {
constexpr float kBoundsStart = 999999.0f;
}  // namespace

CollisionPolygon::CollisionPolygon(CollisionWorld& world, uint32_t id, float height)
    : CollisionPolygon(world, id, kTypePolygon, height)
{
}

CollisionPolygon::CollisionPolygon(CollisionWorld& world, uint32_t id, int32_t type, float height)
    : CollisionShape(world, id, type, height)
{
    decalFlag = true;
}

// Stores the point as given; edge data and bounds are not updated until Rebuild runs.
void CollisionPolygon::AddVertex(PolygonVertex vertex)
{
    vertices.push_back(vertex);
}

void CollisionPolygon::Rebuild()
{
    if (vertices.empty())
        return;
    float minXSeen = kBoundsStart, minZSeen = kBoundsStart;
    float maxXSeen = -kBoundsStart, maxZSeen = -kBoundsStart;
    for (size_t i = 0; i < vertices.size(); ++i) {
        PolygonVertex& point = vertices[i];
        const PolygonVertex& next = vertices[(i + 1) % vertices.size()];
        float dx = next.x - point.x;
        float dz = next.z - point.z;
        float length = std::sqrt(dx * dx + dz * dz);
        // Two equal neighbouring points leave a zero direction and a zero normal instead of
        // dividing by zero.
        if (length != 0.0f) {
            dx /= length;
            dz /= length;
        }
        point.dirX = dx;
        point.dirZ = dz;
        // The normal points outward only for one winding: an edge from (0, 0) to (10, 0) gets the
        // normal (0, -1), so the inside must lie towards +z.
        point.normalX = dz;
        point.normalZ = -dx;
        minXSeen = std::min(minXSeen, point.x);
        minZSeen = std::min(minZSeen, point.z);
        maxXSeen = std::max(maxXSeen, point.x);
        maxZSeen = std::max(maxZSeen, point.z);
    }
    minX = minXSeen;
    minZ = minZSeen;
    width = maxXSeen - minXSeen;
    depth = maxZSeen - minZSeen;
}

void CollisionPolygon::SetPosition(float x, float y, float z, bool absolute)
{
    for (PolygonVertex& point : vertices) {
        // An absolute move takes off the old position first, so each point keeps its offset: with
        // position 10, a point at 12 moved to 50 lands on 52. This has to happen while the
        // position still holds its old value, hence before the base call.
        if (absolute) {
            point.x -= position.x;
            point.z -= position.z;
        }
        point.x += x;
        point.z += z;
    }
    CollisionShape::SetPosition(x, y, z, absolute);
}

void CollisionPolygon::Rotate(float degrees, float pivotX, float, float pivotZ)
{
    if (restOutline.empty()) {
        restOutline = vertices;
        for (PolygonVertex& point : restOutline) {
            point.x -= position.x;
            point.z -= position.z;
        }
    }
    float angle = degrees * kDegreesToRadians;
    float cosine = std::cos(angle);
    float sine = std::sin(angle);
    // Points added after the first rotation have no rest place and keep where they are.
    size_t count = std::min(vertices.size(), restOutline.size());
    for (size_t i = 0; i < count; ++i) {
        float x = restOutline[i].x - pivotX;
        float z = restOutline[i].z - pivotZ;
        // The pivot is relative to the shape's position, and the current position is added last,
        // so a shape moved since its first rotation turns at its new place. With the pivot at 0, a
        // rest point (1, 0) turned by 90 goes to (0, -1).
        vertices[i].x = x * cosine + z * sine + pivotX + position.x;
        vertices[i].z = z * cosine - x * sine + pivotZ + position.z;
    }
    Rebuild();
}

CellRange CollisionPolygon::GetCellRange(int32_t, int32_t, int32_t cellSize)
{
    if (vertices.empty())
        return NowhereRange();
    // Measured from the points themselves, since the stored bounds do not follow a move.
    float lowX = kBoundsStart, lowZ = kBoundsStart;
    float highX = -kBoundsStart, highZ = -kBoundsStart;
    for (const PolygonVertex& point : vertices) {
        if (std::isnan(point.x) || std::isnan(point.z))
            return NowhereRange();
        lowX = std::min(lowX, point.x);
        lowZ = std::min(lowZ, point.z);
        highX = std::max(highX, point.x);
        highZ = std::max(highZ, point.z);
    }
    return {CellOf(lowX, cellSize), CellOf(lowZ, cellSize), CellOf(highX, cellSize), CellOf(highZ, cellSize)};
}

}  // namespace Collision
