#include "world/collision/collision_math.h"
#include "world/collision/collision_polygon.h"

namespace Collision {
namespace {
// Whether the point lies within `limit` outside every edge's line.
bool InsideOutline(const std::vector<PolygonVertex>& outline, const sf::Vector3f& p, float limit)
{
    for (const PolygonVertex& point : outline) {
        if ((p.x - point.x) * point.normalX + (p.z - point.z) * point.normalZ > limit)
            return false;
    }
    return true;
}
}  // namespace

SegmentHit CollisionPolygon::SegmentTest(const sf::Vector3f& from, const sf::Vector3f& to, float radius) const
{
    SegmentHit hit{to, {0.0f, 0.0f, 0.0f}};
    float bottom = position.y;
    float top = position.y + height;
    if (vertices.empty() || (from.y > top && to.y > top) || (from.y < bottom && to.y < bottom))
        return hit;
    float best = LengthSquared(to - from);

    // Only the top cap is widened by the radius: a thick segment coming down lands on the edge.
    if (from.y > top && top > to.y) {
        sf::Vector3f p = Lerp(from, to, (top - from.y) / (to.y - from.y));
        if (best > LengthSquared(p - from) && InsideOutline(vertices, p, radius)) {
            hit = {p, {0.0f, 1.0f, 0.0f}};
            best = LengthSquared(p - from);
        }
    }
    if (bottom > from.y && to.y > bottom) {
        sf::Vector3f p = Lerp(from, to, (bottom - from.y) / (to.y - from.y));
        if (best > LengthSquared(p - from) && InsideOutline(vertices, p, 0.0f)) {
            hit = {p, {0.0f, -1.0f, 0.0f}};
            best = LengthSquared(p - from);
        }
    }

    for (size_t i = 0; i < vertices.size(); ++i) {
        const PolygonVertex& point = vertices[i];
        const PolygonVertex& next = vertices[(i + 1) % vertices.size()];
        float dFrom = (from.x - point.x) * point.normalX + (from.z - point.z) * point.normalZ;
        float dTo = (to.x - point.x) * point.normalX + (to.z - point.z) * point.normalZ;
        // Only a segment going from the outside of the edge's line to its inside can enter through it;
        // one running along the line (both 0) has no crossing point.
        if (!(dFrom >= 0.0f && dTo <= 0.0f) || dFrom == dTo)
            continue;
        float t = dFrom / (dFrom - dTo);
        float crossingY = ExactBlend(from.y, to.y, t);
        // The first edge line crossed above or below the prism ends the side test.
        if (crossingY > top || crossingY < bottom)
            return hit;
        sf::Vector3f p = Lerp(from, to, t);
        if (!(best > LengthSquared(p - from)))
            continue;
        float along = (p.x - point.x) * point.dirX + (p.z - point.z) * point.dirZ;
        float length = (next.x - point.x) * point.dirX + (next.z - point.z) * point.dirZ;
        if (along >= 0.0f && along <= length) {
            hit = {p, {point.normalX, 0.0f, point.normalZ}};
            best = LengthSquared(p - from);
        }
    }
    return hit;
}

}  // namespace Collision
