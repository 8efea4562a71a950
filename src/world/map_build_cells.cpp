#include "world/map_build_cells.h"

#include <algorithm>
#include <cstddef>

#include "core/text/log.h"
#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/map_build_cell.h"
#include "world/tile_kind.h"

namespace {

constexpr int32_t kWallKind = 2;
constexpr int32_t kPlateKind = 3;
constexpr int32_t kListedFaults = 20;

std::size_t StoreysToBuild(const Map& map)
{
    std::size_t storeys = static_cast<std::size_t>(std::max(map.storeyCount, 0));
    for (const auto* layers :
         {&map.tileLayers, &map.objectLayers, &map.objectParamLayers, &map.customTileLayers, &map.thingLayers})
        storeys = std::min(storeys, layers->size());
    return storeys;
}

void BuildOneCell(const BuildCell& cell, int32_t& placement)
{
    bool tileCollision = true;
    if (cell.customFlag != 0) {
        BuildCustomTileParts(cell);
        tileCollision = false;
    } else if (cell.thing > 0) {
        const ThingOutcome outcome = BuildThing(cell);
        if (outcome == ThingOutcome::EndCell)
            return;
        tileCollision = outcome == ThingOutcome::KeepTileCollision;
    }
    if (cell.object > 0)
        BuildObject(cell, placement);
    if (tileCollision && cell.tileKind == kWallKind)
        cell.world.AddRectangle(cell.cx, cell.floorY, cell.cz, 64.0f, 64.0f, 64.0f, Collision::kGroupMapGeometry);
    else if (cell.tileKind == kPlateKind)
        // One unit wider than the cell, so neighbouring plates overlap and nothing slips between them.
        cell.world.AddRectangle(cell.cx, cell.floorY, cell.cz, 65.0f, 65.0f, 1.0f, Collision::kGroupMapGeometry);
}

}  // namespace

void LogCellFault(const BuildCell& cell, const std::string& what)
{
    if (++cell.faults > kListedFaults)
        return;
    Log("Level build: storey " + std::to_string(cell.storey) + ", cell (" + std::to_string(cell.x) + ", "
        + std::to_string(cell.y) + "): " + what + "; nothing made\n");
}

void BuildCells(Map& map)
{
    if (!map.collisionWorld)
        return;
    int32_t placement = 0;
    int32_t faults = 0;
    const std::size_t storeys = StoreysToBuild(map);
    for (std::size_t s = 0; s < storeys; ++s) {
        const int32_t storey = static_cast<int32_t>(s);
        for (int32_t y = 0; y < MapLayer::kSize; ++y) {
            for (int32_t x = 0; x < MapLayer::kSize; ++x) {
                const int32_t tile = map.tileLayers[s].cells[x][y];
                if (tile == 0)
                    continue;
                const BuildCell cell{map,
                                     *map.collisionWorld,
                                     storey,
                                     x,
                                     y,
                                     tile,
                                     map.objectLayers[s].cells[x][y],
                                     map.objectParamLayers[s].cells[x][y],
                                     map.customTileLayers[s].cells[x][y],
                                     map.thingLayers[s].cells[x][y],
                                     64.0f * static_cast<float>(x) + 32.0f,
                                     64.0f * static_cast<float>(y) + 32.0f,
                                     64.0f * static_cast<float>(storey),
                                     GetTileKind(tile - 1),
                                     faults};
                BuildOneCell(cell, placement);
            }
        }
    }
    if (faults > kListedFaults)
        Log("Level build: " + std::to_string(faults - kListedFaults) + " more faults like those above not listed\n");
}
