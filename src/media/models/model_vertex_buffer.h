#pragma once
// The static GL vertex buffer of a model whose geometry never changes: for each mesh in order and
// each of its indices, the vertex's position, normal and texture coordinate (32 bytes). Copies of
// a model share one buffer, deleted once when the last model holding it lets go.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/mesh/shared_gl_buffer.h"

struct ModelMesh;

struct PackedModelVertex {
    float position[3];  // bytes 0-11
    float normal[3];    // bytes 12-23
    float texCoord[2];  // bytes 24-31
};
static_assert(sizeof(PackedModelVertex) == 32, "the model vertex format is 32 bytes per vertex");
constexpr std::uint32_t kModelVertexStride = sizeof(PackedModelVertex);

// Where one mesh's vertices lie in the buffer.
struct ModelBufferRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class ModelVertexBuffer {
public:
    std::uint32_t Name() const { return buffer_.Name(); }
    explicit operator bool() const { return Name() != 0; }
    // Count 0 for a mesh the buffer does not hold (its lists could not supply every index).
    ModelBufferRange Range(std::size_t mesh) const;

    // Replaces the held buffer with a new static one made from the meshes' current lists.
    void Upload(const std::vector<ModelMesh>& meshes);
    void Release();

private:
    SharedGLBuffer buffer_;
    std::vector<ModelBufferRange> ranges_;
};

// The buffer's vertices, with the range of each mesh. A mesh with an index past its positions,
// normals or texture coordinates contributes nothing, so the buffer never holds a vertex read
// from outside a list.
std::vector<PackedModelVertex> PackModelVertices(const std::vector<ModelMesh>& meshes,
                                                 std::vector<ModelBufferRange>& ranges);
