// The pieces of thing codes (diagonal walls, thin walls, step blocks, door frames) and the floors
// borrowed from neighbouring cells.
#include <array>

#include "definitions/records/map_info.h"
#include "world/map.h"
#include "world/map_codes.h"
#include "world/storey_layers.h"
#include "world/storey_tile_lines.h"

namespace {
constexpr float kCell = 64.0f;

sf::Vector3f FloorCentre(int32_t x, int32_t y, int32_t storey)
{
    return {kCell * static_cast<float>(x) + 32.0f, kCell * static_cast<float>(storey),
            kCell * static_cast<float>(y) + 32.0f};
}

// A neighbouring cell's floor: its tile kind and texture.
struct Neighbour {
    bool floor = false;
    const sf::Texture* texture = nullptr;
};
}  // namespace

bool Map::AddThingGeometry(int32_t x, int32_t y, int32_t storey, const Mesh& definition, int32_t code)
{
    const auto s = static_cast<std::size_t>(storey);
    if (!StoreyHasLayers(*this, storey))
        return false;
    const int32_t thing = code + 1;
    const sf::Vector3f floor = FloorCentre(x, y, storey);
    const sf::Vector3f up(0.0f, 1.0f, 0.0f);
    const sf::Texture* texture = definition.texture;
    const MapLayer& things = thingLayers[s];

    if (thing >= 38 && thing <= 41) {
        const auto index = static_cast<std::size_t>(thing - 38);
        AddMeshToChunk(x, y, *diagonalWallMeshes[index], floor + 32.0f * up, texture);
        if (storey == storeyCount - 1 || IsFaceExposed(x, y, storey + 1, 0))
            AddMeshToChunk(x, y, *diagonalTopMeshes[index], floor + kCell * up, texture);
        if (storey > 0 && IsFaceExposed(x, y, storey - 1, 1))
            AddMeshToChunk(x, y, *diagonalBottomMeshes[index], floor, texture);
        AddNeighbourFloor(x, y, storey, false, false);
        return true;
    }
    if (thing == 58 || thing == 59) {
        // Two thin walls of the other direction on both sides make a crossing.
        const bool alongZ = thing == 58;
        const int32_t other = alongZ ? 59 : 58;
        const bool crossing = alongZ ? things.Get(x - 1, y) == other && things.Get(x + 1, y) == other
                                     : things.Get(x, y - 1) == other && things.Get(x, y + 1) == other;
        const Mesh& wall = alongZ ? *thinWallMeshX : *thinWallMeshZ;
        const Mesh& cross = alongZ ? *thinWallMeshZ : *thinWallMeshX;
        AddMeshToChunk(x, y, wall, floor + 32.0f * up, texture);
        if (crossing)
            AddMeshToChunk(x, y, cross, floor + 32.0f * up, texture);
        AddNeighbourFloor(x, y, storey, false, false);
        return true;
    }
    if (thing >= 52 && thing <= 54) {
        // Centred on its half height, so the block stands on the floor.
        const int32_t step = thing - 52;
        AddMeshToChunk(x, y, *stepBlockMeshes[static_cast<std::size_t>(step)],
                       floor + 8.0f * static_cast<float>(step + 1) * up, texture);
        return true;
    }
    if (MapCode::IsDoor(thing)) {
        const bool wallsAlongZ =
            CellTileKind(*this, storey, x, y - 1) == 2 && CellTileKind(*this, storey, x, y + 1) == 2;
        if (mapInfo && mapInfo->doorType == 2)
            AddMeshToChunk(x, y, *doorFrameMeshes[wallsAlongZ ? 1 : 0], floor + 8.0f * up, texture);
        // A door between walls at y - 1 and y + 1 is passed along x, so its floor is split between
        // the rooms at x - 1 and x + 1.
        AddNeighbourFloor(x, y, storey, wallsAlongZ, !wallsAlongZ);
        return true;
    }
    return false;
}

void Map::AddNeighbourFloor(int32_t x, int32_t y, int32_t storey, bool splitAlongX, bool splitAlongZ)
{
    if (storey != 0 || !StoreyHasLayers(*this, storey))
        return;
    const MapLayer& tiles = tileLayers[0];
    // In the order x - 1, x + 1, y - 1, y + 1; cells beyond the grid read no tile.
    const std::array<sf::Vector2i, 4> cells = {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
    std::array<Neighbour, 4> around;
    const sf::Texture* first = nullptr;
    bool found = false;
    for (std::size_t n = 0; n < cells.size(); ++n) {
        if (CellTileKind(*this, 0, cells[n].x, cells[n].y) != 3)
            continue;
        around[n] = {true, TileLineTexture(TileLineOf(tiles.Get(cells[n].x, cells[n].y)))};
        if (!found)
            first = around[n].texture;
        found = true;
    }
    const sf::Vector3f floor = FloorCentre(x, y, 0);
    if (splitAlongX && around[0].floor && around[1].floor && around[0].texture != around[1].texture) {
        AddMeshToChunk(x, y, *halfPlateMeshes[1], floor - sf::Vector3f(16.0f, 0.0f, 0.0f), around[0].texture);
        AddMeshToChunk(x, y, *halfPlateMeshes[1], floor + sf::Vector3f(16.0f, 0.0f, 0.0f), around[1].texture);
        return;
    }
    if (splitAlongZ && around[2].floor && around[3].floor && around[2].texture != around[3].texture) {
        AddMeshToChunk(x, y, *halfPlateMeshes[0], floor - sf::Vector3f(0.0f, 0.0f, 16.0f), around[2].texture);
        AddMeshToChunk(x, y, *halfPlateMeshes[0], floor + sf::Vector3f(0.0f, 0.0f, 16.0f), around[3].texture);
        return;
    }
    if (found)
        AddMeshToChunk(x, y, *floorPlateMesh, floor, first);
}
