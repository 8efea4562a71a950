/*
 * Refills vertex buffers left over from old meshes for new ones, and makes a new buffer when none
 * suits.
 */
#include "media/mesh/vertex_buffer_stock.h"

#include <utility>
#include <vector>

#include "media/mesh/mesh.h"

void VertexBufferStock::Keep(MeshVertexBuffer buffer)
{
    const std::size_t capacity = buffer.Capacity();
    if (capacity != 0)
        kept_.emplace(capacity, std::move(buffer));
}

void VertexBufferStock::Upload(Mesh& mesh)
{
    const std::vector<PackedMeshVertex> vertices = PackMeshVertices(mesh);
    const std::size_t bytes = vertices.size() * sizeof(PackedMeshVertex);
    const auto found = kept_.lower_bound(bytes);
    // For 4400 bytes a capacity from 4400 to 5500 will do. If Overwrite refuses because the buffer
    // is shared, it stays in stock and the mesh gets a new one.
    if (bytes != 0 && found != kept_.end() && found->first <= bytes + bytes / 4 && found->second.Overwrite(vertices)) {
        mesh.vertexBuffer = std::move(found->second);
        kept_.erase(found);
        return;
    }
    mesh.vertexBuffer.Upload(vertices);
}
