// The layer-5 things of a cell without a custom tile.
#include <SFML/System/Vector3.hpp>

#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/map_build_cell.h"
#include "world/map_codes.h"

namespace {

using namespace MapCode;

// Adds a box centred on the cell that stands on the storey floor, so the height counts upwards
// from floorY.
void AddBlock(const BuildCell& cell, float width, float depth, float height, int32_t group)
{
    cell.world.AddRectangle(cell.cx, cell.floorY, cell.cz, width, depth, height, group);
}

int32_t ThingAt(const BuildCell& cell, int32_t x, int32_t y)
{
    return cell.map.thingLayers[static_cast<std::size_t>(cell.storey)].Get(x, y);
}

// Where thin walls of both directions meet, the crossing gets both walls.
void BuildThinWall(const BuildCell& cell)
{
    // A wall looks for the other direction on the two sides it does not run along. A wall along z
    // at (5, 5) is a crossing only if walls along x stand at both (4, 5) and (6, 5); one neighbour
    // is not enough.
    const bool alongZ = cell.thing == kThinWallAlongZ;
    const int32_t other = alongZ ? kThinWallAlongX : kThinWallAlongZ;
    const bool crossing =
        alongZ ? ThingAt(cell, cell.x - 1, cell.y) == other && ThingAt(cell, cell.x + 1, cell.y) == other
               : ThingAt(cell, cell.x, cell.y - 1) == other && ThingAt(cell, cell.x, cell.y + 1) == other;
    if (alongZ || crossing)
        AddBlock(cell, 16.0f, 64.0f, 64.0f, Collision::kGroupMapGeometry);
    if (!alongZ || crossing)
        AddBlock(cell, 64.0f, 16.0f, 64.0f, Collision::kGroupMapGeometry);
}

}  // namespace

// Adds what the cell's thing needs to the map and the collision world, and tells the caller what
// becomes of the tile's own collision. Things that bring their own shape replace it.
ThingOutcome BuildThing(const BuildCell& cell)
{
    const int32_t thing = cell.thing;
    // A door that could not be built ends the cell instead of falling back to the tile's
    // collision.
    if (IsDoor(thing))
        return BuildDoor(cell) ? ThingOutcome::NoTileCollision : ThingOutcome::EndCell;
    if (thing >= kDiagonalFirst && thing <= kDiagonalLast) {
        cell.world.AddTilePolygon(cell.cx, cell.floorY, cell.cz, thing - 1);
        return ThingOutcome::NoTileCollision;
    }
    if (thing >= kLowBlockFirst && thing <= kLowBlockLast) {
        // Each code is 16 units higher than the one before: the first is 16 high, the second 32,
        // the third 48.
        AddBlock(cell, 64.0f, 64.0f, 16.0f * static_cast<float>(thing - kLowBlockFirst + 1),
                 Collision::kGroupMapGeometry);
        return ThingOutcome::NoTileCollision;
    }
    if (thing == kThinWallAlongZ || thing == kThinWallAlongX) {
        BuildThinWall(cell);
        return ThingOutcome::NoTileCollision;
    }
    // The things from here on leave the tile's collision in place. The invisible block and the
    // enemy barrier are the same full box and differ only in collision group.
    if (thing == kExit)
        cell.map.exits.emplace_back(cell.cx, cell.floorY, cell.cz);
    else if (thing >= kPointTriggerFirst && thing <= kPointTriggerLast)
        cell.map.pointTriggers.emplace_back(static_cast<int32_t>(cell.cx), static_cast<int32_t>(cell.floorY),
                                            static_cast<int32_t>(cell.cz), thing - kPointTriggerFirst);
    else if (thing == kInvisibleBlock)
        AddBlock(cell, 64.0f, 64.0f, 64.0f, Collision::kGroupSpecialGeometry);
    else if (thing == kEnemyBarrier)
        AddBlock(cell, 64.0f, 64.0f, 64.0f, Collision::kGroupEnemyBarrier);
    else if (thing == kHurtCell)
        cell.map.hurtCells.push_back({cell.x, cell.y, static_cast<int32_t>(cell.floorY) + 16});
    // A code that matches no branch also ends here and adds nothing.
    return ThingOutcome::KeepTileCollision;
}
