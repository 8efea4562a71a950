// The custom tiles a level uses get their render meshes when it is read.
#pragma once

#include <cstdint>
#include <vector>

// Builds the mesh of each named custom tile (positions in the asset store's list) that has none.
void BuildLevelCustomTileMeshes(const std::vector<uint32_t>& tiles);
