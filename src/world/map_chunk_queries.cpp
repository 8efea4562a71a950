/*
 * Frees the GL occlusion queries of a chunk grid; with every name zeroed, a repeated call deletes
 * nothing.
 */
#include <GL/glew.h>

#include "world/map_chunk.h"

void ReleaseChunkQueries(std::vector<std::vector<MapChunk>>& chunks)
{
    for (auto& column : chunks) {
        for (MapChunk& chunk : column) {
            if (chunk.occlusionQuery != 0)
                glDeleteQueries(1, &chunk.occlusionQuery);
            chunk.occlusionQuery = 0;
        }
    }
}
