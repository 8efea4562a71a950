/*
 * Finishes the chunk meshes for drawing: moves them from mesh space to world space, lists their
 * indices, uploads them and gives each chunk an occlusion query. Buffers circulate between levels:
 * HandOverChunkBuffers puts the old level's into a stock, and the upload draws on the new level's
 * spare stock.
 */
#include <GL/glew.h>

#include <iterator>

#include "media/mesh/mesh_vertex_buffer.h"
#include "world/map.h"
#include "world/map_build_steps.h"

namespace {

void ToWorldSpace(Mesh& part)
{
    // The part's offset is added before y and z are negated: y = 10 in a part at 5 becomes -15.
    // Normals are directions, so they are only flipped.
    const sf::Vector3f& m = part.position;
    for (sf::Vector3f& p : part.positions)
        p = {p.x + m.x, -(p.y + m.y), -(p.z + m.z)};
    for (sf::Vector3f& n : part.normals)
        n = {n.x, -n.y, -n.z};
}

void FillDrawIndices(Mesh& part)
{
    // An index list already there is kept, not appended to.
    if (!part.drawIndices.empty())
        return;
    part.drawIndices.reserve(part.parts.size() * 3);
    for (const MeshPart& triangle : part.parts)
        part.drawIndices.insert(part.drawIndices.end(), std::begin(triangle.corners), std::end(triangle.corners));
}

}  // namespace

void UploadChunkBuffers(Map& map)
{
    for (auto& column : map.chunks) {
        for (MapChunk& chunk : column) {
            for (auto& [texture, part] : chunk.parts) {
                ToWorldSpace(part);
                FillDrawIndices(part);
                if (!part.vertexBuffer)
                    map.spareChunkBuffers.Upload(part);
            }
            chunk.rebuild = false;
            // A chunk keeps the query it has: building twice must not leak one.
            if (chunk.occlusionQuery == 0 && glGenQueries != nullptr)
                glGenQueries(1, &chunk.occlusionQuery);
        }
    }
    // Waits until the last part is uploaded, since any of them may still use a spare buffer.
    map.spareChunkBuffers.Clear();
}

void Map::HandOverChunkBuffers(VertexBufferStock& stock)
{
    for (auto& column : chunks)
        for (MapChunk& chunk : column)
            for (auto& [texture, part] : chunk.parts)
                stock.Keep(std::move(part.vertexBuffer));
}
