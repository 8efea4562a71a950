// The level build: what the map's layers make of the level.
#include "world/map.h"

void Map::Build()
{
    // The cell pass fills this in: collision shapes, objects, lights and triggers.
}
