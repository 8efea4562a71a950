/*
 * Doubles a mesh in place: the copies go behind the originals, so vertex i has its twin at i +
 * count and the existing triangles keep their indices.
 */
#include "definitions/tiles/flipped_faces.h"

#include <cstdint>

#include "media/mesh/mesh.h"

void AppendFlippedFaces(Mesh& mesh)
{
    // Both counts are taken before the lists grow. With 4 vertices, triangle 0, 1, 2 gains the
    // twin 6, 5, 4.
    const auto count = static_cast<std::uint32_t>(mesh.positions.size());
    const std::size_t triangles = mesh.parts.size();
    mesh.positions.reserve(2 * count);
    mesh.normals.reserve(mesh.normals.size() + count);
    mesh.texCoords.reserve(mesh.texCoords.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        mesh.positions.push_back(mesh.positions[i]);
        if (i < mesh.normals.size())
            mesh.normals.push_back(-mesh.normals[i]);
        if (i < mesh.texCoords.size())
            mesh.texCoords.push_back(mesh.texCoords[i]);
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        // Copied out: appending may move the list the corners live in.
        const std::uint32_t a = mesh.parts[t].corners[0], b = mesh.parts[t].corners[1], c = mesh.parts[t].corners[2];
        mesh.AppendPart(c + count, b + count, a + count);
    }
}
