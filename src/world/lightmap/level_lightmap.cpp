/*
 * Bakes the lights into one lightmap for all chunks of a level and hands each chunk's lightmap
 * mesh the texture. Triangles are counted first because the Lightmapper takes the count when it is
 * made. Then every chunk is added, the texture is replaced if the level is not from a pack, and
 * the chunks are pointed at it.
 */
#include "world/lightmap/level_lightmap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/text/log.h"
#include "media/texture/texture.h"
#include "world/map_chunk.h"

namespace {

int32_t CountTriangles(const std::vector<std::vector<MapChunk>>& chunks)
{
    std::size_t count = 0;
    for (const auto& column : chunks) {
        for (const MapChunk& chunk : column) {
            for (const auto& [texture, part] : chunk.parts)
                count += part.parts.size();
        }
    }
    // Capped so that a huge count cannot turn negative in the cast.
    return static_cast<int32_t>(std::min<std::size_t>(count, std::numeric_limits<int32_t>::max()));
}

}  // namespace

LightmapStats BakeLevelLightmap(std::vector<std::vector<MapChunk>>& chunks, const LevelLightmapInput& input,
                                std::unique_ptr<Texture>& lightmapTexture)
{
    // The sign tells the Lightmapper which case it has: 1024 is passed as -1024 for a pack.
    const int32_t size = input.fromPack ? -input.lightmapSize : input.lightmapSize;
    Lightmapper lightmapper(size, CountTriangles(chunks), input.lights, input.ambient, input.collision);
    for (auto& column : chunks) {
        for (MapChunk& chunk : column)
            lightmapper.AddChunk(chunk);
    }
    // A pack level keeps the texture the caller passed in.
    if (!input.fromPack) {
        lightmapper.SaveToFile();
        // The cached image is no longer the level's: it goes.
        lightmapTexture = lightmapper.CreateTexture();
    }
    // Must follow the replacement above, which frees the old texture; the chunks hold plain
    // pointers and do not own it.
    for (auto& column : chunks) {
        for (MapChunk& chunk : column)
            chunk.lightmapMesh.texture = lightmapTexture.get();
    }
    const LightmapStats& stats = lightmapper.Stats();
    if (stats.unplaced > 0) {
        Log("[Lightmap] The " + std::to_string(lightmapper.Layout().side) + " x "
            + std::to_string(lightmapper.Layout().side) + " lightmap has no room for " + std::to_string(stats.unplaced)
            + " lit triangles; they stay without a lightmap\n");
    }
    // Returned as a copy, since the reference ends with the local Lightmapper.
    return stats;
}
