// Where the storey mesh builder puts its faces: the chunk part meshes, one per tile texture.
#include <cmath>

#include "definitions/store/game_resources.h"
#include "world/map.h"
#include "world/storey_tile_lines.h"

sf::Vector2i Map::WorldToLightmapCell(int32_t x, int32_t z) const
{
    // Single precision, as every caller places points with floats.
    const auto span = static_cast<float>(64 * chunkSize);
    return {static_cast<int32_t>(std::floor(static_cast<float>(x) / span)),
            static_cast<int32_t>(std::floor(static_cast<float>(z) / span))};
}

void Map::AddMeshToChunk(int32_t x, int32_t y, const Mesh& prototype, sf::Vector3f position, const sf::Texture* texture)
{
    if (storeyCount < 1)
        return;
    const sf::Vector2i cell = WorldToLightmapCell(64 * x, 64 * y);
    MapChunk* chunk = GetChunk(cell.x, cell.y);
    if (!chunk)
        return;
    auto [found, made] = chunk->parts.try_emplace(texture);
    Mesh& part = found->second;
    if (made) {
        part.texture = texture;
        part.definitionIndex = FirstLineOfTexture(texture);
    }
    // The chunks stay in mesh space until the lightmap is baked.
    part.AppendMesh(position.x, -position.y, -position.z, prototype);
}

void Map::CopyTileMapsToParts()
{
    if (!gGameResources)
        return;
    const auto& normalMaps = gGameResources->tileNormalMaps;
    const auto& emissiveMaps = gGameResources->tileEmissiveMaps;
    // A part's line is the one line of its texture, so walking the parts gives each the maps of its
    // line; a part of a texture that did not load belongs to no line and keeps none.
    for (auto& column : chunks)
        for (MapChunk& chunk : column)
            for (auto& [texture, part] : chunk.parts) {
                const auto line = static_cast<std::size_t>(part.definitionIndex);
                if (part.definitionIndex < 0)
                    continue;
                if (line < normalMaps.size()) {
                    part.normalMap = normalMaps[line].first.get();
                    part.normalFlip = normalMaps[line].second;
                }
                if (line < emissiveMaps.size())
                    part.emissiveMap = emissiveMaps[line].get();
            }
}
