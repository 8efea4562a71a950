/*
 * Walks the cells of the map layers and turns each into collision shapes, objects and things.
 * BuildCells gathers a cell's five layer values and its world position into a BuildCell, and
 * BuildOneCell passes that to the step its values call for. Cells without a tile are only checked
 * for contents that get lost. One placement counter and one fault counter run through the whole
 * pass, and the fault counter limits what reaches the log.
 */
#include "world/map_build_cells.h"

#include <algorithm>
#include <cstddef>

#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/map_build_cell.h"
#include "world/map_codes.h"
#include "world/tile_kind.h"

namespace {

constexpr int32_t kWallKind = 2;
constexpr int32_t kPlateKind = 3;
constexpr int32_t kListedFaults = 20;

// Takes the smallest of the storey count and the five list sizes, because the cell pass indexes
// all five lists with the same storey unchecked. A count of 9 with only 3 thing layers builds 3
// storeys. A negative count becomes 0 before the cast, which would otherwise make it huge.
std::size_t StoreysToBuild(const Map& map)
{
    std::size_t storeys = static_cast<std::size_t>(std::max(map.storeyCount, 0));
    for (const auto* layers :
         {&map.tileLayers, &map.objectLayers, &map.objectParamLayers, &map.customTileLayers, &map.thingLayers})
        storeys = std::min(storeys, layers->size());
    return storeys;
}

// "storey S, cell (X, Y): <what>; nothing made", for the first faults of a build only.
void LogFaultAt(const Map& map, int32_t storey, int32_t x, int32_t y, const std::string& what, int32_t& faults)
{
    // Counts on past the limit, so that BuildCells can report how many faults went unlisted.
    if (++faults > kListedFaults)
        return;
    LogLevelBuildProblem(map, "storey " + std::to_string(storey) + ", cell (" + std::to_string(x) + ", "
                                  + std::to_string(y) + "): " + what + "; nothing made");
}

// A cell without a tile builds nothing, so what the map puts there is lost: an object or a thing
// one storey up over open air, most often.
void LogContentsWithoutTile(Map& map, int32_t storey, int32_t x, int32_t y, int32_t& faults)
{
    const auto s = static_cast<std::size_t>(storey);
    const int32_t object = map.objectLayers[s].cells[x][y];
    const int32_t customFlag = map.customTileLayers[s].cells[x][y];
    const int32_t thing = map.thingLayers[s].cells[x][y];
    std::string what;
    if (object > 0)
        what = MapCode::ObjectName(object, map.objectParamLayers[s].cells[x][y]);
    // The flag decides how the thing value reads: 7 is custom tile 7 with the flag set and thing
    // code 7 without it. BuildOneCell makes the same choice.
    if (customFlag != 0 || thing > 0) {
        if (!what.empty())
            what += " and ";
        what += customFlag != 0 ? "custom tile " + std::to_string(thing) : MapCode::ThingName(thing);
    }
    if (!what.empty())
        LogFaultAt(map, storey, x, y, what + " in a cell without a tile (tile 0)", faults);
}

void BuildOneCell(const BuildCell& cell, int32_t& placement)
{
    bool tileCollision = true;
    if (cell.customFlag != 0) {
        BuildCustomTileParts(cell);
        tileCollision = false;
    } else if (cell.thing > 0) {
        const ThingOutcome outcome = BuildThing(cell);
        // Leaves before the object and the tile's own collision are made.
        if (outcome == ThingOutcome::EndCell)
            return;
        tileCollision = outcome == ThingOutcome::KeepTileCollision;
    }
    if (cell.object > 0)
        BuildObject(cell, placement);
    // Only the wall box depends on tileCollision; a plate tile gets its plate even when a custom
    // tile or a thing has turned the flag off.
    if (tileCollision && cell.tileKind == kWallKind)
        cell.world.AddRectangle(cell.cx, cell.floorY, cell.cz, 64.0f, 64.0f, 64.0f, Collision::kGroupMapGeometry);
    else if (cell.tileKind == kPlateKind)
        // One unit wider than the cell, so neighbouring plates overlap and nothing slips between them.
        cell.world.AddRectangle(cell.cx, cell.floorY, cell.cz, 65.0f, 65.0f, 1.0f, Collision::kGroupMapGeometry);
}

}  // namespace

void LogLevelBuildProblem(const Map& map, const std::string& text)
{
    // The map definition's file name stands in while the level has no file name of its own; with
    // neither, the line goes out without a name.
    const std::string level = map.fileName.empty() && map.mapInfo ? map.mapInfo->mapFile : map.fileName;
    LogOnce("Level build: " + (level.empty() ? std::string() : EscapedForLog(level) + ", ") + text + "\n");
}

void LogCellFault(const BuildCell& cell, const std::string& what)
{
    LogFaultAt(cell.map, cell.storey, cell.x, cell.y, what, cell.faults);
}

void BuildCells(Map& map)
{
    if (!map.collisionWorld)
        return;
    // Declared outside the loops, so placement numbers run on from storey to storey instead of
    // starting again.
    int32_t placement = 0;
    int32_t faults = 0;
    const std::size_t storeys = StoreysToBuild(map);
    for (std::size_t s = 0; s < storeys; ++s) {
        const int32_t storey = static_cast<int32_t>(s);
        for (int32_t y = 0; y < MapLayer::kSize; ++y) {
            for (int32_t x = 0; x < MapLayer::kSize; ++x) {
                const int32_t tile = map.tileLayers[s].cells[x][y];
                if (tile == 0) {
                    LogContentsWithoutTile(map, storey, x, y, faults);
                    continue;
                }
                // Filled in member order. Column 3 has its centre at x = 224 (64 * 3 + 32), and
                // storey 2 its floor at 128. The last member is a reference, so faults logged
                // through any cell raise the one counter above.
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
    // With 23 faults, 20 have their own lines and this one reports the other 3.
    if (faults > kListedFaults)
        LogLevelBuildProblem(map, std::to_string(faults - kListedFaults) + " more faults like those above not listed");
}
