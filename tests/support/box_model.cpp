/*
 * Adds a box to whatever the model already holds, giving each face four vertices of its own: 24
 * vertices and 36 indices per box.
 */
#include "support/box_model.h"

#include <SFML/System/Vector3.hpp>
#include <cstdint>

#include "media/models/model.h"

void AppendBoxModel(Model& model, float halfWidth, float height)
{
    const float w = halfWidth;
    const sf::Vector3f corners[8] = {{-w, 0, -w},      {w, 0, -w},      {w, 0, w},      {-w, 0, w},
                                     {-w, height, -w}, {w, height, -w}, {w, height, w}, {-w, height, w}};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& face : faces) {
        // Indices start from the vertices already present: with 24 there, the first new face uses
        // 24 to 27.
        const auto first = static_cast<std::uint32_t>(model.positions.size());
        for (int corner : face) {
            model.positions.push_back(corners[corner]);
            model.normals.push_back({0, 1, 0});
            model.texCoords.push_back({0, 0});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            model.indices.push_back(first + i);
    }
    model.scale = {1, 1, 1};
}
