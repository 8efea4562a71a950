/*
 * Looks up the kind of a tile slot, in lists passed in or in the asset store's.
 */
#include "world/tile_kind.h"

#include "definitions/store/game_resources.h"

int32_t GetTileKind(const std::vector<int32_t>& tileKinds, std::size_t tileCount, int32_t slot)
{
    if (slot < 0 || tileCount == 0)
        return -1;
    std::size_t index = static_cast<std::size_t>(slot);
    if (index >= tileCount)
        index = 0;
    // The kinds may be fewer than tileCount, so the index is checked again.
    return index < tileKinds.size() ? tileKinds[index] : -1;
}

int32_t GetTileKind(int32_t slot)
{
    if (!gGameResources)
        return -1;
    return GetTileKind(gGameResources->tileKinds, gGameResources->tileTextures.size(), slot);
}
