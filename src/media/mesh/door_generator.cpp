/*
 * Builds a door slab centred on the origin from a table of six faces. GenerateDoorMesh walks the
 * table, picks each face's texture coordinates and passes them with the corners to AppendFace,
 * giving 24 vertices and 12 triangles. The atlas flag changes only the texture coordinates, not
 * the shape.
 */
#include "media/mesh/generator_faces.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

// Door textures wider than tall are a 4 x 3 atlas whose bounds are these three-decimal constants.
constexpr float kAtlasLow = 0.333f;
constexpr float kAtlasHigh = 0.666f;
constexpr float kThickness = 2.0f;  // half of the door's thickness of 4

// Corner i takes atlas entry i, so the two lists must be reordered together.
struct DoorFace {
    sf::Vector3f normal;
    sf::Vector3f corners[4];
    sf::Vector2f atlas[4];
    bool broad;  // front and back show the whole texture without the atlas
    Winding winding;
};

}  // namespace

std::unique_ptr<Mesh> GenerateDoorMesh(float width, float height, bool atlas)
{
    const float hw = width * 0.5f, hh = height * 0.5f, t = kThickness;
    const float lo = kAtlasLow, hi = kAtlasHigh;
    // Winding depends on the corner order: as listed, the back, top and bottom corners turn the
    // wrong way, so Reversed makes their triangles counter-clockwise around the outward normal
    // like the rest.
    const DoorFace faces[6] = {
        {{0, 0, -1},
         {{-hw, hh, -t}, {hw, hh, -t}, {hw, -hh, -t}, {-hw, -hh, -t}},
         {{0.25f, hi}, {0.5f, hi}, {0.5f, lo}, {0.25f, lo}},
         true,
         Winding::Forward},
        {{0, 0, 1},
         {{-hw, hh, t}, {hw, hh, t}, {hw, -hh, t}, {-hw, -hh, t}},
         {{0.75f, hi}, {1, hi}, {1, lo}, {0.75f, lo}},
         true,
         Winding::Reversed},
        {{-1, 0, 0},
         {{-hw, hh, t}, {-hw, hh, -t}, {-hw, -hh, -t}, {-hw, -hh, t}},
         {{0, hi}, {0.25f, hi}, {0.25f, lo}, {0, lo}},
         false,
         Winding::Forward},
        {{1, 0, 0},
         {{hw, hh, -t}, {hw, hh, t}, {hw, -hh, t}, {hw, -hh, -t}},
         {{0.5f, hi}, {0.75f, hi}, {0.75f, lo}, {0.5f, lo}},
         false,
         Winding::Forward},
        {{0, 1, 0},
         {{hw, hh, t}, {-hw, hh, t}, {-hw, hh, -t}, {hw, hh, -t}},
         {{0.25f, 1}, {0.5f, 1}, {0.5f, hi}, {0.25f, hi}},
         false,
         Winding::Reversed},
        {{0, -1, 0},
         {{hw, -hh, -t}, {-hw, -hh, -t}, {-hw, -hh, t}, {hw, -hh, t}},
         {{0.25f, hi}, {0.5f, hi}, {0.5f, 1}, {0.25f, 1}},
         false,
         Winding::Reversed},
    };
    // Follows the corner order of the broad faces, whose first two corners are the top edge, at v
    // 1.
    const sf::Vector2f kWhole[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    auto mesh = std::make_unique<Mesh>();
    for (const DoorFace& face : faces) {
        sf::Vector2f uv[4];
        // Without the atlas, the narrow faces put all four corners at (0, 0), so one point of the
        // texture colours the whole edge.
        for (int i = 0; i < 4; ++i)
            uv[i] = atlas ? face.atlas[i] : face.broad ? kWhole[i] : sf::Vector2f(0, 0);
        AppendFace(
            *mesh, face.normal,
            {{face.corners[0], uv[0]}, {face.corners[1], uv[1]}, {face.corners[2], uv[2]}, {face.corners[3], uv[3]}},
            face.winding);
    }
    return mesh;
}
