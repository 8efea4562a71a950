/*
 * Flattens indexed meshes into one run of interleaved vertices and uploads it. Packing also fills
 * the table of ranges, so the table describes the vertices just uploaded. Releasing drops both
 * together.
 */
#include "media/models/model_vertex_buffer.h"

#include "media/mesh/mesh_validity.h"
#include "media/models/model.h"

ModelBufferRange ModelVertexBuffer::Range(std::size_t mesh) const
{
    if (Name() == 0 || mesh >= ranges_.size())
        return {};
    return ranges_[mesh];
}

void ModelVertexBuffer::Release()
{
    buffer_.Release();
    ranges_.clear();
}

void ModelVertexBuffer::Upload(const std::vector<ModelMesh>& meshes)
{
    const std::vector<PackedModelVertex> vertices = PackModelVertices(meshes, ranges_);
    buffer_.Upload(vertices.data(), vertices.size() * sizeof(PackedModelVertex));
}

std::vector<PackedModelVertex> PackModelVertices(const std::vector<ModelMesh>& meshes,
                                                 std::vector<ModelBufferRange>& ranges)
{
    std::vector<PackedModelVertex> out;
    // Every mesh gets an entry up front, so a skipped one keeps {0, 0} and later meshes keep their
    // numbers.
    ranges.assign(meshes.size(), {});
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const ModelMesh& mesh = meshes[m];
        if (!IndicesFitLists(mesh.indices, {mesh.positions.size(), mesh.normals.size(), mesh.texCoords.size()}))
            continue;
        // Read before the mesh's vertices are appended: meshes of 6 and 3 indices get {0, 6} and
        // {6, 3}.
        ranges[m] = {static_cast<std::uint32_t>(out.size()), static_cast<std::uint32_t>(mesh.indices.size())};
        for (std::uint32_t index : mesh.indices) {
            const sf::Vector3f& p = mesh.positions[index];
            const sf::Vector3f& n = mesh.normals[index];
            const sf::Vector2f& t = mesh.texCoords[index];
            out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}});
        }
    }
    return out;
}
