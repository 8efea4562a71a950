/*
 * Gives each chunk's triangles their place in the atlas and then has their texels computed. The
 * constructor fixes the layout and blanks the image; AddChunk passes the block under the column
 * and row cursor to AddTriangle, which moves the cursor on only for a triangle that faces a light.
 * Cursor, image and counts carry over from chunk to chunk, so the order of the chunks decides
 * which block a triangle gets.
 */
#include "world/lightmap/lightmapper.h"

#include <cmath>

#include "core/runtime/idle_workers.h"
#include "media/lights/light.h"
#include "media/mesh/mesh.h"
#include "world/collision/collision_math.h"
#include "world/map_chunk.h"

using Collision::Cross;
using Collision::Dot;
using Collision::Normalized;

namespace {

// The two coordinates a triangle is projected on: the plane across the largest component of its
// normal. Two equal largest components (a diagonal wall, a 45-degree slope) take the first of x,
// y, z, so such triangles still get finite coordinates.
sf::Vector2f ProjectionOf(const sf::Vector3f& point, const sf::Vector3f& normal)
{
    const float ax = std::fabs(normal.x);
    const float ay = std::fabs(normal.y);
    const float az = std::fabs(normal.z);
    // Dropping the largest component keeps the projection from collapsing to a line: a floor with
    // normal (0, 1, 0) keeps x and z.
    if (ax >= ay && ax >= az)
        return {point.z, point.y};
    if (ay >= az)
        return {point.x, point.z};
    return {point.x, point.y};
}

bool CornersInside(const Mesh& mesh, const MeshPart& triangle)
{
    for (std::uint32_t corner : triangle.corners) {
        if (corner >= mesh.positions.size())
            return false;
    }
    return true;
}

// Unit length; zero for a triangle without area. The cross product points inward for a
// counter-clockwise triangle.
sf::Vector3f InwardNormal(const Mesh& mesh, const MeshPart& triangle)
{
    const sf::Vector3f& p0 = mesh.positions[triangle.corners[0]];
    return Normalized(Cross(mesh.positions[triangle.corners[2]] - p0, mesh.positions[triangle.corners[1]] - p0));
}

float Fraction(float value, float low, float high)
{
    // A zero extent gives 0 instead of a division by zero, whose NaN would end up in the texture
    // coordinates.
    return high > low ? (value - low) / (high - low) : 0.0f;
}

}  // namespace

Lightmapper::Lightmapper(int32_t size, int32_t triangleCount, const std::vector<Light*>& lights, sf::Color ambient,
                         const CollisionWorld& collision, std::size_t parallelWork)
    : lights_(lights),
      ambient_(ambient),
      collision_(collision),
      parallelWork_(parallelWork),
      layout_(ComputeLightmapLayout(size, triangleCount))
{
    // Alpha 0 marks a texel as not written yet, which is what the dilation tests for.
    if (HasImage())
        image_.create(static_cast<unsigned>(layout_.side), static_cast<unsigned>(layout_.side), sf::Color(0, 0, 0, 0));
}

Lightmapper::~Lightmapper()
{
    if (threaded_)
        EndIdleWorkers();
}

void Lightmapper::AddChunk(MapChunk& chunk)
{
    if (!HasImage())
        return;
    const int32_t block = layout_.BlockSide();
    for (const auto& [texture, part] : chunk.parts) {
        for (const MeshPart& triangle : part.parts) {
            // A full atlas places nothing more: a lit triangle would point outside the image.
            if (AtlasFull()) {
                // The corner check comes first because InwardNormal indexes the positions
                // unchecked.
                if (CornersInside(part, triangle)
                    && FacesALight(part.positions[triangle.corners[0]], InwardNormal(part, triangle)))
                    ++stats_.unplaced;
                continue;
            }
            // At size 16 a block is 20 texels wide: column 3 starts at texel 60 and its triangle
            // spans 62 to 78, clear of the next block at 80 even after dilation.
            AddTriangle(part, chunk.lightmapMesh, triangle, static_cast<float>(column_ * block + kLightmapMargin),
                        static_cast<float>(row_ * block + kLightmapMargin), static_cast<float>(layout_.size),
                        static_cast<float>(layout_.size));
        }
    }
    // This goes over the whole lightmap mesh, so it has to wait until the loops have appended
    // every triangle.
    if (layout_.baking)
        RasterizeChunk(chunk.lightmapMesh);
}

// Looks only at the direction from each light to one corner, not at range or shadow, so a triangle
// can take a block and still get nothing but ambient colour. A zero normal never passes.
bool Lightmapper::FacesALight(const sf::Vector3f& corner, const sf::Vector3f& inwardNormal) const
{
    for (const Light* light : lights_) {
        if (!light)
            continue;
        const sf::Vector3f world = light->position + light->offset;
        const sf::Vector3f inMeshSpace(world.x, -world.y, -world.z);
        if (Dot(Normalized(corner - inMeshSpace), inwardNormal) > 0.0f)
            return true;
    }
    return false;
}

void Lightmapper::AddTriangle(const Mesh& part, Mesh& lightmapMesh, const MeshPart& triangle, float originX,
                              float originY, float width, float height)
{
    if (!HasImage() || !CornersInside(part, triangle))
        return;
    ++stats_.triangles;
    const sf::Vector3f p[3] = {part.positions[triangle.corners[0]], part.positions[triangle.corners[1]],
                               part.positions[triangle.corners[2]]};
    const sf::Vector3f inward = InwardNormal(part, triangle);
    const sf::Vector3f outward = -inward;

    sf::Vector2f coordinates[3];
    if (FacesALight(p[0], inward)) {
        sf::Vector2f projected[3];
        for (int k = 0; k < 3; ++k)
            projected[k] = ProjectionOf(p[k], inward);
        sf::Vector2f low = projected[0];
        sf::Vector2f high = projected[0];
        for (const sf::Vector2f& q : projected) {
            low = {std::fmin(low.x, q.x), std::fmin(low.y, q.y)};
            high = {std::fmax(high.x, q.x), std::fmax(high.y, q.y)};
        }
        // The bounding box is stretched over the full square on both axes. With x running from 10
        // to 30, a corner at 20 has fraction 0.5; at width 16, origin 62 and side 128 that is
        // texel 70, coordinate 0.546875.
        const auto side = static_cast<float>(layout_.side);
        for (int k = 0; k < 3; ++k) {
            coordinates[k] = {(Fraction(projected[k].x, low.x, high.x) * width + originX) / side,
                              (Fraction(projected[k].y, low.y, high.y) * height + originY) / side};
        }
        ++stats_.litTriangles;
        // At size 16 and side 128 lastColumn is 5, so the sixth lit triangle of a row sends the
        // cursor to the next one. Passing the last row is what AtlasFull detects.
        if (++column_ > layout_.lastColumn) {
            column_ = 0;
            ++row_;
        }
    } else {
        for (sf::Vector2f& c : coordinates)
            c = {kUnlitLightmapCoordinate, kUnlitLightmapCoordinate};
    }

    // Vertices are not shared between triangles, since a common corner needs different coordinates
    // in each block. The index is taken before the appends move the end.
    const auto first = static_cast<std::uint32_t>(lightmapMesh.positions.size());
    for (int k = 0; k < 3; ++k) {
        lightmapMesh.AppendPosition(p[k].x, p[k].y, p[k].z);
        lightmapMesh.AppendNormal(outward.x, outward.y, outward.z);
        lightmapMesh.AppendTexCoord(coordinates[k].x, coordinates[k].y);
    }
    lightmapMesh.AppendPart(first, first + 1, first + 2);
}
