/*
 * Builds a box centred on the origin, with four walls and an optional bottom and top, one
 * AppendFace call for each. Faces share no vertices, so each keeps its own flat normal and texture
 * range.
 */
#include "media/mesh/generator_faces.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

std::unique_ptr<Mesh> GenerateBox(float width, float height, float depth, std::int32_t repeat, bool top, bool bottom,
                                  float vScale, float uScaleX, float uScaleZ)
{
    const float hw = width * 0.5f, hh = height * 0.5f, hd = depth * 0.5f;
    const auto n = static_cast<float>(repeat);
    // A negative vScale anchors the texture's start at the bottom edge.
    const float vTop = vScale >= 0.0f ? n : -vScale;
    // With repeat 1 and vScale 0.5 the walls run from v 1 at the top to 0.5 at the bottom; with
    // vScale -2 they run from 2 to 0 whatever the repeat.
    const float vBottom = vScale >= 0.0f ? 1.0f - n * vScale : 0.0f;
    const float uX = n * uScaleX, uZ = n * uScaleZ;

    auto mesh = std::make_unique<Mesh>();
    AppendFace(*mesh, {0, 0, -1},
               {{{-hw, hh, -hd}, {0, vTop}},
                {{hw, hh, -hd}, {uX, vTop}},
                {{hw, -hh, -hd}, {uX, vBottom}},
                {{-hw, -hh, -hd}, {0, vBottom}}});
    // The corners go in the same x order as on the opposite wall, so the winding is reversed to
    // face outward, and u runs against x.
    AppendFace(*mesh, {0, 0, 1},
               {{{-hw, hh, hd}, {uX, vTop}},
                {{hw, hh, hd}, {0, vTop}},
                {{hw, -hh, hd}, {0, vBottom}},
                {{-hw, -hh, hd}, {uX, vBottom}}},
               Winding::Reversed);
    AppendFace(*mesh, {-1, 0, 0},
               {{{-hw, hh, hd}, {0, vTop}},
                {{-hw, hh, -hd}, {uZ, vTop}},
                {{-hw, -hh, -hd}, {uZ, vBottom}},
                {{-hw, -hh, hd}, {0, vBottom}}});
    AppendFace(*mesh, {1, 0, 0},
               {{{hw, hh, -hd}, {0, vTop}},
                {{hw, hh, hd}, {uZ, vTop}},
                {{hw, -hh, hd}, {uZ, vBottom}},
                {{hw, -hh, -hd}, {0, vBottom}}});
    // The caps ignore uScaleX and uScaleZ: u goes from 0 to n on both, while v covers 0 to n on
    // the bottom and the walls' range on the top.
    if (bottom)
        AppendFace(
            *mesh, {0, -1, 0},
            {{{hw, -hh, hd}, {0, n}}, {{-hw, -hh, hd}, {n, n}}, {{-hw, -hh, -hd}, {n, 0}}, {{hw, -hh, -hd}, {0, 0}}});
    if (top)
        AppendFace(*mesh, {0, 1, 0},
                   {{{-hw, hh, hd}, {0, vBottom}},
                    {{hw, hh, hd}, {n, vBottom}},
                    {{hw, hh, -hd}, {n, vTop}},
                    {{-hw, hh, -hd}, {0, vTop}}});
    return mesh;
}
