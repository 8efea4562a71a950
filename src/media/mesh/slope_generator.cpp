/*
 * Builds one flat triangle at height 64, half of a 64 by 64 cell, turned about the vertical axis
 * and facing up or down.
 */
#include <cmath>

#include "core/math/degrees.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

std::unique_ptr<Mesh> GenerateSlopeMesh(bool down, std::int32_t angle)
{
    const float t = static_cast<float>(angle) * kDegreesToRadians;
    const float c = std::cos(t), s = std::sin(t);
    const sf::Vector3f corners[3] = {{32, 64, -32}, {-32, 64, -32}, {-32, 64, 32}};
    const sf::Vector2f texCoords[3] = {{1, 0}, {0, 0}, {0, 1}};
    auto mesh = std::make_unique<Mesh>();
    for (int i = 0; i < 3; ++i) {
        const sf::Vector3f& p = corners[i];
        // A turn about y: at 90 degrees (32, -32) in x and z becomes (-32, -32).
        mesh->AppendPosition(p.x * c + p.z * s, p.y, p.z * c - p.x * s);
        mesh->AppendNormal(0, down ? -1.0f : 1.0f, 0);
        mesh->texCoords.push_back(texCoords[i]);
    }
    // The corner order is reversed along with the normal, so that winding and normal agree on the
    // visible side.
    if (down)
        mesh->AppendPart(2, 1, 0);
    else
        mesh->AppendPart(0, 1, 2);
    return mesh;
}
