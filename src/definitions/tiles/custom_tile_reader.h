#pragma once
// "Tiles.dat": keyword lines defining custom tiles and their shapes.
#include <vector>

#include "definitions/records/custom_tile.h"

// Appends every "tile" of the file to the list (maps name a tile by its position + 1).
void LoadCustomTiles(std::vector<CustomTile>& tiles);
// The same on the asset store's list.
void LoadCustomTiles();
