// Reading a storey's layers for the storey mesh builder.
#pragma once

#include <cstdint>

#include "world/map.h"
#include "world/tile_kind.h"

// The storey has a grid in the tile, thing and custom-tile layers.
inline bool StoreyHasLayers(const Map& map, int32_t storey)
{
    const auto s = static_cast<std::size_t>(storey);
    return storey >= 0 && s < map.tileLayers.size() && s < map.thingLayers.size() && s < map.customTileLayers.size();
}

// The tile kind of a cell of an existing storey (2 solid wall, 3 floor or ceiling plate); -1 for a
// cell without a tile or outside the grid.
inline int32_t CellTileKind(const Map& map, int32_t storey, int32_t x, int32_t y)
{
    return GetTileKind(map.tileLayers[static_cast<std::size_t>(storey)].Get(x, y) - 1);
}
