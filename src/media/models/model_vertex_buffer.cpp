#include "media/models/model_vertex_buffer.h"

#include <GL/glew.h>

#include "media/mesh/mesh_validity.h"
#include "media/models/model.h"

struct ModelVertexBuffer::Buffer {
    GLuint name = 0;
    std::vector<ModelBufferRange> ranges;
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (name != 0) glDeleteBuffers(1, &name);
    }
};

std::uint32_t ModelVertexBuffer::Name() const { return buffer_ ? buffer_->name : 0; }

ModelBufferRange ModelVertexBuffer::Range(std::size_t mesh) const {
    if (!buffer_ || mesh >= buffer_->ranges.size()) return {};
    return buffer_->ranges[mesh];
}

void ModelVertexBuffer::Release() { buffer_.reset(); }

void ModelVertexBuffer::Upload(const std::vector<ModelMesh>& meshes) {
    Release();
    auto buffer = std::make_shared<Buffer>();
    const std::vector<PackedModelVertex> vertices = PackModelVertices(meshes, buffer->ranges);
    if (vertices.empty()) return;
    glGenBuffers(1, &buffer->name);
    if (buffer->name == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedModelVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffer_ = std::move(buffer);
}

std::vector<PackedModelVertex> PackModelVertices(const std::vector<ModelMesh>& meshes,
                                                 std::vector<ModelBufferRange>& ranges) {
    std::vector<PackedModelVertex> out;
    ranges.assign(meshes.size(), {});
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const ModelMesh& mesh = meshes[m];
        const std::size_t span = DrawIndexSpan(mesh.indices);
        if (span > mesh.positions.size() || span > mesh.normals.size() || span > mesh.texCoords.size()) continue;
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
