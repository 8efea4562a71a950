#pragma once
// "Maps.dat": one block of 34 lines per level, in play order.
#include <vector>

#include "definitions/records/map_info.h"

// Start-up: appends one record per complete block to the list.
void LoadMapInfos(std::vector<MapInfo>& levels);
// New game: reads the file again and gives each listed level its light colour back
// (the script command "light" may have changed it). Blocks beyond the list are ignored.
void ReloadMapInfos(std::vector<MapInfo>& levels);

// The same two on the level list of the asset store.
void LoadMapInfos();
void ReloadMapInfos();
