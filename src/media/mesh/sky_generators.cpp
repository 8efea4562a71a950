/*
 * Builds two sky shapes as meshes: an open cylinder from two rings of vertices, and a cube seen
 * from inside, put together from the quad generators. The cube is corrected afterwards by vertex
 * number, so its faces must be appended in the order given here.
 */
#include <cmath>
#include <utility>

#include "core/math/degrees.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

// The engine's stand-in for a full turn.
constexpr float kFullTurn = 6.283f;
constexpr float kDegToU = 0.0027777778f;  // 1 / 360
constexpr float kCapInset = 0.02f;        // keeps the cube sky's caps off the side seams

void AppendCylinderRing(Mesh& mesh, float radius, float y, float v)
{
    // Thirteen points, from 360 degrees down to 0: the seam has two, so that u can run from 1 to 0
    // round the ring.
    for (int degrees = 360; degrees >= 0; degrees -= 30) {
        // The last point uses 6.283 radians instead of 0, which puts it a hair short of the first.
        const float a = degrees == 0 ? kFullTurn : static_cast<float>(degrees) * kDegreesToRadians;
        const sf::Vector3f p(radius * std::cos(a), y, -radius * std::sin(a));
        // At right angles to the radius, so the normal runs along the ring and not outwards.
        sf::Vector3f n(p.z, 0, -p.x);
        const float length = std::sqrt(n.x * n.x + n.z * n.z);
        if (length != 0.0f)
            n /= length;
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.texCoords.emplace_back(static_cast<float>(degrees) * kDegToU, v);
    }
}

}  // namespace

std::unique_ptr<Mesh> GenerateCylinderMesh(float radius, float height)
{
    auto mesh = std::make_unique<Mesh>();
    AppendCylinderRing(*mesh, radius, 0.0f, 0.0f);
    AppendCylinderRing(*mesh, radius, height, 1.0f);
    for (std::uint32_t i = 0; i < 12; ++i) {
        // The lower ring holds vertices 0 to 12 and the upper 13 to 25; the last step, i = 11,
        // joins 11 and 12 to 24 and 25.
        mesh->AppendPart(i, i + 1, i + 13);
        mesh->AppendPart(i + 1, i + 14, i + 13);
    }
    mesh->lit = false;
    return mesh;
}

std::unique_ptr<Mesh> GenerateCubeFromFaces(float size)
{
    auto mesh = std::make_unique<Mesh>();
    for (std::int32_t side = 0; side < 4; ++side)
        GenerateSideQuad(side, size, size, true, false, *mesh);
    GenerateFlatQuadUp(size, size, size * 0.5f, true, false, *mesh);
    GenerateFlatQuad(size, size, size * -0.5f, true, false, *mesh);
    // The down-facing cap shows its cell turned by a half turn.
    std::swap(mesh->texCoords[20], mesh->texCoords[22]);
    std::swap(mesh->texCoords[21], mesh->texCoords[23]);
    // Four vertices per side put the upper cap at 16 to 19 and the lower at 20 to 23; both move
    // 0.02 inwards.
    for (int i = 16; i < 20; ++i)
        mesh->positions[i].y -= kCapInset;
    for (int i = 20; i < 24; ++i)
        mesh->positions[i].y += kCapInset;
    // Seen from inside.
    for (MeshPart& part : mesh->parts)
        std::swap(part.corners[0], part.corners[2]);
    return mesh;
}
