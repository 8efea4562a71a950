// The level build: what the map's layers make of the level.
#include "world/map.h"
#include "world/map_build_cells.h"

void Map::Build()
{
    BuildCells(*this);
    for (int32_t storey = 0; storey < storeyCount; ++storey)
        BuildStoreyMeshes(storey);
}
