/*
 * Flattens an indexed mesh into one packed vertex per draw index and uploads the result, keeping
 * the vertex count that limits later draws.
 */
#include "media/mesh/mesh_vertex_buffer.h"

#include "media/mesh/mesh.h"

void MeshVertexBuffer::Upload(const std::vector<PackedMeshVertex>& vertices)
{
    buffer_.Upload(vertices.data(), vertices.size() * sizeof(PackedMeshVertex));
    vertexCount_ = static_cast<std::uint32_t>(vertices.size());
}

bool MeshVertexBuffer::Overwrite(const std::vector<PackedMeshVertex>& vertices)
{
    // A failed overwrite keeps the old count, which DrawFromBuffer uses as its limit.
    if (!buffer_.Overwrite(vertices.data(), vertices.size() * sizeof(PackedMeshVertex)))
        return false;
    vertexCount_ = static_cast<std::uint32_t>(vertices.size());
    return true;
}

std::vector<PackedMeshVertex> PackMeshVertices(const Mesh& mesh)
{
    std::vector<PackedMeshVertex> out;
    out.reserve(mesh.drawIndices.size());
    for (std::uint32_t index : mesh.drawIndices) {
        // One bad index empties the whole result, since skipping a single vertex would shift the
        // corners of later triangles.
        if (index >= mesh.positions.size() || index >= mesh.normals.size() || index >= mesh.texCoords.size())
            return {};
        const sf::Vector3f& p = mesh.positions[index];
        const sf::Vector3f& n = mesh.normals[index];
        const sf::Vector2f& t = mesh.texCoords[index];
        // Vertices without a colour become white.
        const sf::Vector3f c = index < mesh.colours.size() ? mesh.colours[index] : sf::Vector3f(1, 1, 1);
        out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.x, c.y, c.z}});
    }
    return out;
}

// Reads drawIndices, not parts, so a mesh without draw indices uploads zero vertices.
void UploadStaticVertexBuffer(Mesh& mesh)
{
    mesh.vertexBuffer.Upload(PackMeshVertices(mesh));
}
