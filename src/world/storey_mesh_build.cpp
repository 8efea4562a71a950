// The static geometry of one storey, gathered into the render chunks.
#include "definitions/store/game_resources.h"
#include "world/map.h"
#include "world/storey_layers.h"
#include "world/storey_tile_lines.h"

namespace {
// The custom tile a cell's thing value names (from 1); null when it names none or the level did not
// build its mesh.
const CustomTile* NamedCustomTile(int32_t number)
{
    if (!gGameResources || number < 1 || static_cast<std::size_t>(number) > gGameResources->customTiles.size())
        return nullptr;
    const CustomTile& tile = gGameResources->customTiles[static_cast<std::size_t>(number - 1)];
    return tile.mesh ? &tile : nullptr;
}

void RepeatFrames(const Mesh& definition)
{
    for (uint32_t frame : definition.animationFrames)
        if (frame < gGameResources->tileTextures.size() && gGameResources->tileTextures[frame])
            gGameResources->tileTextures[frame]->setRepeated(true);
}
}  // namespace

void Map::BuildStoreyMeshes(int32_t storey)
{
    if (!StoreyHasLayers(*this, storey))
        return;
    const auto s = static_cast<std::size_t>(storey);
    const float height = 64.0f * static_cast<float>(storey);
    // Rows outside, columns inside: the order the faces land in the part meshes.
    for (int32_t y = 0; y < MapLayer::kSize; ++y)
        for (int32_t x = 0; x < MapLayer::kSize; ++x) {
            const int32_t line = TileLineOf(tileLayers[s].Get(x, y));
            Mesh* definition = TileLineMesh(line);
            if (!definition)
                continue;
            const sf::Texture* texture = TileLineTexture(line);
            definition->texture = texture;
            const int32_t thing = thingLayers[s].Get(x, y);
            const sf::Vector3f centre(64.0f * static_cast<float>(x) + 32.0f, height,
                                      64.0f * static_cast<float>(y) + 32.0f);

            if (customTileLayers[s].Get(x, y) != 0) {
                // The tile layer, not the custom tile, gives the texture.
                const CustomTile* tile = NamedCustomTile(thing);
                if (!tile)
                    continue;
                if (tile->repeatTexture)
                    RepeatFrames(*definition);
                AddMeshToChunk(x, y, *tile->mesh, centre, texture);
                AddNeighbourFloor(x, y, storey, false, false);
                continue;
            }
            if (thing >= 1 && AddThingGeometry(x, y, storey, *definition, thing - 1))
                continue;
            const int32_t kind = GetTileKind(line);
            if (kind == 2)
                AddWallBlock(x, y, storey, *definition);
            else if (kind == 3)
                // A plate above the ground storey is the ceiling of the storey below.
                AddMeshToChunk(x, y, storey == 0 ? *floorPlateMesh : *ceilingPlateMesh, centre, texture);
        }
    CopyTileMapsToParts();
}
