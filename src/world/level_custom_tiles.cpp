/*
 * Asks the store's listed custom tiles to build their meshes; a missing store or a position past
 * the list is skipped.
 */
#include "world/level_custom_tiles.h"

#include "definitions/store/game_resources.h"

void BuildLevelCustomTileMeshes(const std::vector<uint32_t>& tiles)
{
    if (gGameResources == nullptr)
        return;
    for (uint32_t tile : tiles)
        if (tile < gGameResources->customTiles.size())
            gGameResources->customTiles[tile].BuildMesh();
}
