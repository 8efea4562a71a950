#pragma once
// Static vertex buffers kept from meshes that are gone, for new meshes of about their size to
// fill. A level change rebuilds much the same geometry: filling the old level's buffers spares the
// driver a new allocation of every buffer, which it zeroes and the system hands out page by page.
#include <cstddef>
#include <map>

#include "media/mesh/mesh_vertex_buffer.h"

class Mesh;

class VertexBufferStock {
public:
    // Keeps a buffer that has storage; drops one without.
    void Keep(MeshVertexBuffer buffer);
    // Gives the mesh its static vertex buffer (as UploadStaticVertexBuffer): the smallest kept
    // buffer that holds its vertices, at most a quarter larger than they need, filled again; a new
    // buffer when none fits.
    void Upload(Mesh& mesh);
    std::size_t size() const { return kept_.size(); }
    // Deletes the kept buffers.
    void Clear() { kept_.clear(); }

private:
    std::multimap<std::size_t, MeshVertexBuffer> kept_;  // by capacity in bytes
};
