/*
 * Adds a face as four new vertices, one entry in each list per corner, and two triangles over
 * them.
 */
#include "media/mesh/generator_faces.h"

#include "media/mesh/mesh.h"

void AppendFace(Mesh& mesh, const sf::Vector3f& normal, const FaceCorner (&corners)[4], Winding winding)
{
    // Must be read before the pushes: with 8 positions present, the face uses 8 to 11.
    const auto b = static_cast<std::uint32_t>(mesh.positions.size());
    for (const FaceCorner& corner : corners) {
        mesh.positions.push_back(corner.position);
        mesh.normals.push_back(normal);
        mesh.texCoords.push_back(corner.texCoord);
    }
    if (winding == Winding::Forward) {
        mesh.AppendPart(b, b + 1, b + 2);
        mesh.AppendPart(b, b + 2, b + 3);
    } else {
        mesh.AppendPart(b + 2, b + 1, b);
        mesh.AppendPart(b + 3, b + 2, b);
    }
}
