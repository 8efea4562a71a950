/*
 * Draws ModelMesh geometry either from a packed vertex buffer or from the mesh's own lists. The
 * array buffer binding decides how GL reads the pointers, so it must match the path: the model's
 * buffer for offsets, 0 for lists.
 */
#include "media/models/model_mesh_draw.h"

#include <GL/glew.h>
#include <algorithm>
#include <cstddef>

#include "core/settings/settings.h"
#include "media/mesh/mesh_validity.h"

namespace {

const void* ByteOffset(std::size_t bytes)
{
    // With a buffer bound, GL's pointer argument carries a byte offset rather than an address.
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

bool MeshHasGeometry(const ModelMesh& mesh)
{
    return !mesh.indices.empty() && !mesh.positions.empty() && !mesh.normals.empty() && !mesh.texCoords.empty();
}

bool MeshListsHoldEveryIndex(const ModelMesh& mesh)
{
    return IndicesFitLists(mesh.indices, {mesh.positions.size(), mesh.normals.size(), mesh.texCoords.size()});
}

void PointAtModelBuffer(const ModelVertexBuffer& buffer)
{
    // Bound first, because each pointer call below records the current binding. The buffer stays
    // bound on return.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    glVertexPointer(3, GL_FLOAT, kModelVertexStride, ByteOffset(offsetof(PackedModelVertex, position)));
    glNormalPointer(GL_FLOAT, kModelVertexStride, ByteOffset(offsetof(PackedModelVertex, normal)));
    glTexCoordPointer(2, GL_FLOAT, kModelVertexStride, ByteOffset(offsetof(PackedModelVertex, texCoord)));
}

// Needs buffer 0 bound beforehand, and a positions list that covers every index of the mesh.
void DrawMeshFromLists(const std::vector<sf::Vector3f>& positions, const ModelMesh& mesh)
{
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, mesh.indices.data());
}

void DrawMeshOutlineShells(std::vector<ModelMesh>& meshes, float width)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (ModelMesh& mesh : meshes) {
        if (!mesh.visible || !MeshHasGeometry(mesh) || !MeshListsHoldEveryIndex(mesh))
            continue;
        const std::size_t count = std::min(mesh.positions.size(), mesh.normals.size());
        // The list is kept between draws, so its memory is reused. With width 0.5, a vertex at x =
        // 10 whose normal is +X goes to 10.5.
        mesh.outlinePositions.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            mesh.outlinePositions[v] = mesh.positions[v] + mesh.normals[v] * width;
        DrawMeshFromLists(mesh.outlinePositions, mesh);
    }
}
