// The cell pass of the level build: collision shapes, objects, doors, lights, triggers, exits,
// hurt cells and the player's start, made from the layers in the level's collision world.
#pragma once

class Map;

// Every storey, row by row, column by column (x fastest); in each cell the custom tile, the thing,
// the object and the default tile collision, in that order, which fixes the order of every list
// and the placement numbers. A storey count beyond the layers read builds the layers there are.
void BuildCells(Map& map);
