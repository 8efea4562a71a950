/*
 * Builds upright wall quads: one of the four sides of a box around the origin, or one of the four
 * diagonals of a 64-unit cell. Both pick an entry from a table by number and pass its corners,
 * paired with texture coordinates, to AppendFace. A box side can be added to an existing mesh, so
 * that several sides gather in one.
 */
#include <algorithm>
#include <iterator>

#include "media/mesh/generator_faces.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "media/mesh/sky_cells.h"

std::unique_ptr<Mesh> GenerateSideQuad(std::int32_t side, float width, float height, bool skyCell, bool half)
{
    auto mesh = std::make_unique<Mesh>();
    GenerateSideQuad(side, width, height, skyCell, half, *mesh);
    return mesh;
}

Mesh& GenerateSideQuad(std::int32_t side, float width, float height, bool skyCell, bool half, Mesh& mesh)
{
    // An unknown side adds nothing; the check also guards the table index below.
    if (side < 0 || side > 3)
        return mesh;
    const float hw = width * 0.5f, hh = height * 0.5f;
    // Corners 0 and 1 are the top edge, 2 and 3 lie right below 1 and 0; the texture coordinates
    // further down rely on this order.
    struct Side {
        sf::Vector3f normal;
        sf::Vector3f corners[4];
        int skyColumn;
    };
    const Side sides[4] = {
        {{-1, 0, 0}, {{-hw, hh, hw}, {-hw, hh, -hw}, {-hw, -hh, -hw}, {-hw, -hh, hw}}, 0},
        {{1, 0, 0}, {{hw, hh, -hw}, {hw, hh, hw}, {hw, -hh, hw}, {hw, -hh, -hw}}, 2},
        {{0, 0, 1}, {{hw, hh, hw}, {-hw, hh, hw}, {-hw, -hh, hw}, {hw, -hh, hw}}, 3},
        {{0, 0, -1}, {{-hw, hh, -hw}, {hw, hh, -hw}, {hw, -hh, -hw}, {-hw, -hh, -hw}}, 1},
    };
    const Side& s = sides[side];
    // Side 1 has column 2, which spans u 0.5 to 0.75.
    const float u0 = kSkyCellWidth * static_cast<float>(s.skyColumn);
    const float u1 = kSkyCellWidth * static_cast<float>(s.skyColumn + 1);
    sf::Vector2f uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // `half` wins over `skyCell` when both are set; it spreads v 0 to 0.5 over the full height of
    // the quad.
    if (half) {
        const sf::Vector2f halfLayout[4] = {{0, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}};
        std::copy(std::begin(halfLayout), std::end(halfLayout), uv);
    } else if (skyCell) {
        const sf::Vector2f sky[4] = {{u0, kSkyRow2}, {u1, kSkyRow2}, {u1, kSkyRow1}, {u0, kSkyRow1}};
        std::copy(std::begin(sky), std::end(sky), uv);
    }
    AppendFace(mesh, s.normal,
               {{s.corners[0], uv[0]}, {s.corners[1], uv[1]}, {s.corners[2], uv[2]}, {s.corners[3], uv[3]}});
    return mesh;
}

std::unique_ptr<Mesh> GenerateTileQuad(std::int32_t kind)
{
    auto mesh = std::make_unique<Mesh>();
    // Another kind gives an empty mesh, not null, so the result can be dereferenced either way.
    if (kind < 4 || kind > 7)
        return mesh;
    // Diagonal walls across a cell; their normals are deliberately left at length sqrt(2).
    struct Diagonal {
        sf::Vector3f normal;
        sf::Vector3f corners[4];
    };
    const Diagonal diagonals[4] = {
        {{1, 0, -1}, {{-32, 32, -32}, {32, 32, 32}, {32, -32, 32}, {-32, -32, -32}}},
        {{-1, 0, -1}, {{-32, 32, 32}, {32, 32, -32}, {32, -32, -32}, {-32, -32, 32}}},
        {{1, 0, 1}, {{32, 32, -32}, {-32, 32, 32}, {-32, -32, 32}, {32, -32, -32}}},
        {{-1, 0, 1}, {{32, 32, 32}, {-32, 32, -32}, {-32, -32, -32}, {32, -32, 32}}},
    };
    // Kind 5 takes entry 1, which runs from (-32, 32) to (32, -32) in x and z.
    const Diagonal& d = diagonals[kind - 4];
    AppendFace(*mesh, d.normal,
               {{d.corners[0], {0, 1}}, {d.corners[1], {1, 1}}, {d.corners[2], {1, 0}}, {d.corners[3], {0, 0}}});
    return mesh;
}
