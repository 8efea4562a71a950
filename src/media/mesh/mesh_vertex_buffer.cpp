#include "media/mesh/mesh_vertex_buffer.h"

#include <GL/glew.h>

#include "media/mesh/mesh.h"

struct MeshVertexBuffer::Buffer {
    GLuint name = 0;
    std::uint32_t vertexCount = 0;
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (name != 0) glDeleteBuffers(1, &name);
    }
};

std::uint32_t MeshVertexBuffer::Name() const { return buffer_ ? buffer_->name : 0; }

std::uint32_t MeshVertexBuffer::VertexCount() const { return buffer_ ? buffer_->vertexCount : 0; }

void MeshVertexBuffer::Release() { buffer_.reset(); }

void MeshVertexBuffer::Upload(const std::vector<PackedMeshVertex>& vertices) {
    Release();
    if (vertices.empty()) return;
    auto buffer = std::make_shared<Buffer>();
    glGenBuffers(1, &buffer->name);
    if (buffer->name == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedMeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffer->vertexCount = static_cast<std::uint32_t>(vertices.size());
    buffer_ = std::move(buffer);
}

std::vector<PackedMeshVertex> PackMeshVertices(const Mesh& mesh) {
    std::vector<PackedMeshVertex> out;
    out.reserve(mesh.drawIndices.size());
    for (std::uint32_t index : mesh.drawIndices) {
        if (index >= mesh.positions.size() || index >= mesh.normals.size() ||
            index >= mesh.texCoords.size())
            return {};
        const sf::Vector3f& p = mesh.positions[index];
        const sf::Vector3f& n = mesh.normals[index];
        const sf::Vector2f& t = mesh.texCoords[index];
        const sf::Vector3f c = index < mesh.colours.size() ? mesh.colours[index] : sf::Vector3f(1, 1, 1);
        out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.x, c.y, c.z}});
    }
    return out;
}

void UploadStaticVertexBuffer(Mesh& mesh) { mesh.vertexBuffer.Upload(PackMeshVertices(mesh)); }
