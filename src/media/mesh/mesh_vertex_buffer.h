#pragma once
// The static GL vertex buffer of a level mesh: one interleaved 44-byte vertex per draw index.
#include <cstdint>
#include <vector>

#include "media/mesh/shared_gl_buffer.h"

class Mesh;

// The buffer's vertex layout; the byte offsets are the attribute offsets of the draw.
struct PackedMeshVertex {
    float position[3];  // bytes 0-11
    float normal[3];    // bytes 12-23
    float texCoord[2];  // bytes 24-31
    float colour[3];    // bytes 32-43
};
static_assert(sizeof(float) == 4, "the vertex format is made of 32-bit floats");
static_assert(sizeof(PackedMeshVertex) == 44, "the GL vertex format is 44 bytes per vertex");
constexpr std::uint32_t kMeshVertexStride = sizeof(PackedMeshVertex);

// The mesh's buffer with the number of vertices it holds; copies of a mesh share it.
class MeshVertexBuffer {
public:
    std::uint32_t Name() const { return buffer_.Name(); }
    std::uint32_t VertexCount() const { return Name() != 0 ? vertexCount_ : 0; }
    explicit operator bool() const { return Name() != 0; }

    // Replaces the held buffer with a new static one holding `vertices`; the old one is released.
    void Upload(const std::vector<PackedMeshVertex>& vertices);
    // Writes `vertices` into the held buffer's storage instead (see SharedGLBuffer::Overwrite);
    // false, changing nothing, when they do not fit or the buffer is shared.
    bool Overwrite(const std::vector<PackedMeshVertex>& vertices);
    std::size_t Capacity() const { return buffer_.Capacity(); }
    void Release() { buffer_.Release(); }

private:
    SharedGLBuffer buffer_;
    std::uint32_t vertexCount_ = 0;
};

// The vertices of a mesh's draw indices in buffer order; empty when an index lies outside the
// positions, normals or texture coordinates (such a mesh gets no buffer). Missing colours are white.
std::vector<PackedMeshVertex> PackMeshVertices(const Mesh& mesh);

// Builds and uploads the static vertex buffer from the mesh's final draw indices.
void UploadStaticVertexBuffer(Mesh& mesh);
