/*
 * Makes horizontal quads centred on the origin in X and Z at height y, facing down from
 * GenerateFlatQuad and up from GenerateFlatQuadUp. The overloads without a target create a mesh
 * and hand it to the appending ones, which add a single face through AppendFlatQuad.
 * ResizeFlatQuad instead rewrites existing vertices in place.
 */
#include "media/mesh/generator_faces.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "media/mesh/sky_cells.h"

namespace {

// Both flat quads use the same half-texture layout: the half between v 0.5 and 1.
const sf::Vector2f kHalfLayout[4] = {{0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}};

Mesh& AppendFlatQuad(Mesh& mesh, const sf::Vector3f& normal, const sf::Vector3f (&corners)[4],
                     const sf::Vector2f (&texCoords)[4])
{
    AppendFace(mesh, normal,
               {{corners[0], texCoords[0]},
                {corners[1], texCoords[1]},
                {corners[2], texCoords[2]},
                {corners[3], texCoords[3]}});
    return mesh;
}

}  // namespace

std::unique_ptr<Mesh> GenerateFlatQuad(float width, float depth, float y, bool skyCell, bool half)
{
    auto mesh = std::make_unique<Mesh>();
    GenerateFlatQuad(width, depth, y, skyCell, half, *mesh);
    return mesh;
}

Mesh& GenerateFlatQuad(float width, float depth, float y, bool skyCell, bool half, Mesh& target)
{
    const float hw = width * 0.5f, hd = depth * 0.5f;
    // Sky cap cell of row 0, column 1.
    const sf::Vector2f kSky[4] = {
        {kSkyCellWidth, kSkyRow1}, {2 * kSkyCellWidth, kSkyRow1}, {2 * kSkyCellWidth, 0}, {kSkyCellWidth, 0}};
    // Here u grows with x and v towards negative z, as in GenerateFlatQuadUp, though the corners
    // start from the other side.
    const sf::Vector2f kPlain[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    // When both flags are set, half wins over skyCell. The half layout goes by corner index, so
    // its u runs opposite ways across x in the two quads.
    return AppendFlatQuad(target, {0, -1, 0}, {{hw, y, hd}, {-hw, y, hd}, {-hw, y, -hd}, {hw, y, -hd}},
                          half      ? kHalfLayout
                          : skyCell ? kSky
                                    : kPlain);
}

std::unique_ptr<Mesh> GenerateFlatQuadUp(float width, float depth, float y, bool skyCell, bool half)
{
    auto mesh = std::make_unique<Mesh>();
    GenerateFlatQuadUp(width, depth, y, skyCell, half, *mesh);
    return mesh;
}

Mesh& GenerateFlatQuadUp(float width, float depth, float y, bool skyCell, bool half, Mesh& target)
{
    const float hw = width * 0.5f, hd = depth * 0.5f;
    // Sky cap cell of row 2, column 1.
    const sf::Vector2f kSky[4] = {
        {kSkyCellWidth, 1}, {2 * kSkyCellWidth, 1}, {2 * kSkyCellWidth, kSkyRow2}, {kSkyCellWidth, kSkyRow2}};
    const sf::Vector2f kPlain[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return AppendFlatQuad(target, {0, 1, 0}, {{-hw, y, hd}, {hw, y, hd}, {hw, y, -hd}, {-hw, y, -hd}},
                          half      ? kHalfLayout
                          : skyCell ? kSky
                                    : kPlain);
}

// Expects the first four vertices to be a GenerateFlatQuad face, since the triangles are kept. The
// quad returns to height 0 and the plain layout, and a vertex buffer uploaded earlier keeps the
// old size until it is written again.
void ResizeFlatQuad(Mesh& mesh, float width, float depth)
{
    // A mesh with too few vertices is left wholly unchanged, placement included.
    if (mesh.positions.size() < 4 || mesh.normals.size() < 4 || mesh.texCoords.size() < 4)
        return;
    const float hw = width * 0.5f, hd = depth * 0.5f;
    const sf::Vector3f corners[4] = {{hw, 0, hd}, {-hw, 0, hd}, {-hw, 0, -hd}, {hw, 0, -hd}};
    const sf::Vector2f texCoords[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions[i] = corners[i];
        mesh.normals[i] = {0, -1, 0};
        mesh.texCoords[i] = texCoords[i];
    }
    // Clears any earlier placement, so the new width and depth are not scaled or moved again by
    // DrawLitSprite.
    mesh.position = {};
    mesh.rotation = {};
    mesh.scale = {1, 1, 1};
}
