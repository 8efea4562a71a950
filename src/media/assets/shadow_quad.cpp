/*
 * Builds a two-triangle square that the caller owns; both triangles share the diagonal from corner
 * 0 to corner 2.
 */
#include "media/assets/shadow_quad.h"

#include "media/mesh/mesh.h"

std::unique_ptr<Mesh> MakeShadowQuad()
{
    auto quad = std::make_unique<Mesh>();
    quad->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad->texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->normals.assign(4, {0, -1, 0});
    quad->AppendPart(0, 1, 2);
    quad->AppendPart(0, 2, 3);
    quad->lit = false;
    return quad;
}
