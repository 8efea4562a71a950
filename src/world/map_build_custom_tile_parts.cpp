// The collision shapes of a custom-tile cell, one per solid part of the tile.
#include <cstddef>
#include <string>

#include "definitions/store/game_resources.h"
#include "world/collision/collision_world.h"
#include "world/map_build_cell.h"

namespace {

// Outline points are relative to the cell centre plus the part's offset.
struct PartPlace {
    float x;      // cell centre + offset x
    float z;      // cell centre + offset z
    float baseY;  // storey floor + offset y
};

Collision::CollisionShape* MakePolygon(CollisionWorld& world, const CustomTilePart& part, const PartPlace& at)
{
    Collision::CollisionPolygon* polygon = world.AddPolygon(part.height);
    for (const sf::Vector2f& point : part.points)
        polygon->AddVertex({point.x, point.y});
    polygon->Rebuild();
    for (Collision::PolygonVertex& vertex : polygon->vertices) {
        vertex.x += at.x;
        vertex.z += at.z;
    }
    return polygon;
}

// A slope's first two points (a corner slope's second) are its high edge; a corner slope's
// points enter with z negated.
Collision::CollisionShape* MakeSlope(CollisionWorld& world, const CustomTilePart& part, const PartPlace& at)
{
    const bool corner = part.kind == kTileCornerSlope;
    Collision::CollisionSlope* slope = corner ? world.AddCornerSlope(part.height) : world.AddSlope(part.height);
    for (const sf::Vector2f& point : part.points)
        slope->outline.emplace_back(point.x, at.baseY, corner ? -point.y : point.y);
    if (corner) {
        slope->outline[1].y += part.height;
    } else {
        slope->outline[0].y += part.height;
        slope->outline[1].y += part.height;
    }
    slope->Rebuild();
    for (sf::Vector3f& point : slope->outline) {
        point.x += at.x;
        point.z += at.z;
    }
    return slope;
}

std::string TooFewPoints(int32_t tile, std::size_t part, const CustomTilePart& shape, std::size_t needed)
{
    return "custom tile " + std::to_string(tile) + ", part " + std::to_string(part + 1) + ": a "
           + (shape.kind == kTileCornerSlope ? "corner slope" : "slope") + " of " + std::to_string(shape.points.size())
           + " points (needs " + std::to_string(needed) + ")";
}

}  // namespace

void BuildCustomTileParts(const BuildCell& cell)
{
    const std::size_t tiles = gGameResources ? gGameResources->customTiles.size() : 0;
    if (cell.thing < 1 || static_cast<std::size_t>(cell.thing) > tiles) {
        LogCellFault(cell, "custom tile " + std::to_string(cell.thing) + " does not exist (the list has "
                               + std::to_string(tiles) + ")");
        return;
    }
    const CustomTile& tile = gGameResources->customTiles[static_cast<std::size_t>(cell.thing - 1)];
    for (std::size_t i = 0; i < tile.parts.size(); ++i) {
        const CustomTilePart& part = tile.parts[i];
        if (!part.solid)
            continue;
        const PartPlace at{cell.cx + part.offset[0], cell.cz + part.offset[2], cell.floorY + part.offset[1]};
        Collision::CollisionShape* shape = nullptr;
        switch (part.kind) {
            case kTileCircle:
                shape = cell.world.AddCircle(part.radius, part.height);
                shape->position = {at.x, at.baseY, at.z};
                break;
            case kTilePolygon:
                shape = MakePolygon(cell.world, part, at);
                break;
            case kTileSlope:
            case kTileCornerSlope: {
                const std::size_t needed = part.kind == kTileCornerSlope ? 3 : 4;
                if (part.points.size() < needed) {
                    LogCellFault(cell, TooFewPoints(cell.thing, i, part, needed));
                    continue;
                }
                shape = MakeSlope(cell.world, part, at);
                break;
            }
            default:  // planes and walls never collide
                continue;
        }
        if (part.kind != kTileCircle)
            shape->position = {cell.cx, at.baseY, cell.cz};
        if (!part.visible)
            shape->decalFlag = false;
        // Invisible parts outside the map group keep players out without being level geometry.
        const bool special = !part.visible && part.inMapGroup == 0;
        cell.world.AddToGrid(shape, special ? Collision::kGroupSpecialGeometry : Collision::kGroupMapGeometry);
        shape->blocksRays = part.visible;
    }
}
