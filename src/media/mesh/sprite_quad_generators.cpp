/*
 * Builds flat quads out of four-cornered faces: a sprite quad with its normal along -z, either
 * centred or hanging from its origin, and a horizontal patch of nine faces with one texture
 * stretched across them. A sprite quad can also be given a new size in place, which spares
 * building another mesh.
 */
#include "media/mesh/generator_faces.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

const sf::Vector2f kSpriteTexCoords[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// The not-centred quad hangs below its origin so that the billboard draw's (sx, -sy, -sz) scale
// stands it on its origin.
void HangingCorners(float width, float height, sf::Vector3f (&out)[4])
{
    const float hw = width * 0.5f;
    out[0] = {-hw, 0, 0};
    out[1] = {hw, 0, 0};
    out[2] = {hw, -height, 0};
    out[3] = {-hw, -height, 0};
}

}  // namespace

std::unique_ptr<Mesh> GenerateSpriteQuad(float width, float height, bool centred)
{
    const float hw = width * 0.5f, hh = height * 0.5f;
    sf::Vector3f corners[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
    if (!centred)
        HangingCorners(width, height, corners);
    auto mesh = std::make_unique<Mesh>();
    AppendFace(*mesh, {0, 0, -1},
               {{corners[0], kSpriteTexCoords[0]},
                {corners[1], kSpriteTexCoords[1]},
                {corners[2], kSpriteTexCoords[2]},
                {corners[3], kSpriteTexCoords[3]}});
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    mesh->drawIndices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void ResizeSpriteQuad(Mesh& mesh, float width, float height)
{
    // The lists are written by index below, so a mesh with fewer than four entries in one of them
    // is left as it is.
    if (mesh.positions.size() < 4 || mesh.normals.size() < 4 || mesh.texCoords.size() < 4)
        return;
    sf::Vector3f corners[4];
    // The new shape hangs from the origin, also for a quad that was made centred.
    HangingCorners(width, height, corners);
    for (int i = 0; i < 4; ++i) {
        mesh.positions[i] = corners[i];
        mesh.normals[i] = {0, 0, -1};
        mesh.texCoords[i] = kSpriteTexCoords[i];
    }
    // The mesh's own placement goes back to neutral, so that an earlier move, turn or scale does
    // not carry over.
    mesh.position = {};
    mesh.rotation = {};
    mesh.scale = {1, 1, 1};
}

std::unique_ptr<Mesh> GenerateLightmapQuad(float width, float depth)
{
    // Single-precision thirds: the far edge's v ends within 1e-7 of 0, as the lightmaps expect.
    const float third = 1.0f / 3.0f;
    // Grid line i of 0 to 3: with a width of 96 the lines lie at about -48, -16, 16 and 48.
    auto x = [&](int i) { return -width * 0.5f + static_cast<float>(i) * width * third; };
    auto z = [&](int j) { return -depth * 0.5f + static_cast<float>(j) * depth * third; };
    auto u = [&](int i) { return static_cast<float>(i) * third; };
    // v runs against z: 1 at the -z edge, about 0 at the +z edge.
    auto v = [&](int j) { return 1.0f - static_cast<float>(j) * third; };
    auto mesh = std::make_unique<Mesh>();
    // Neighbouring faces compute a shared edge from the same i or j, so their corners coincide and
    // no gap opens.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AppendFace(*mesh, {0, 1, 0},
                       {{{x(i), 0, z(j + 1)}, {u(i), v(j + 1)}},
                        {{x(i + 1), 0, z(j + 1)}, {u(i + 1), v(j + 1)}},
                        {{x(i + 1), 0, z(j)}, {u(i + 1), v(j)}},
                        {{x(i), 0, z(j)}, {u(i), v(j)}}});
    return mesh;
}
