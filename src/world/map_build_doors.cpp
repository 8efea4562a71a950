// The doors of the level build, with the frames of framed doors.
#include <cstddef>
#include <memory>
#include <string>

#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "entities/door/door.h"
#include "world/collision/collision_world.h"
#include "world/door_passage.h"
#include "world/map.h"
#include "world/map_build_cell.h"
#include "world/map_codes.h"
#include "world/tile_kind.h"

namespace {

constexpr int32_t kWallKind = 2;

// The tile's texture line; a tile past the last line reads line 0, as its kind does.
std::size_t TextureLine(int32_t tile)
{
    const std::size_t line = static_cast<std::size_t>(tile - 1);
    return line < gGameResources->tileTextures.size() ? line : 0;
}

int32_t KindAt(const BuildCell& cell, int32_t x, int32_t y)
{
    return GetTileKind(cell.map.tileLayers[static_cast<std::size_t>(cell.storey)].Get(x, y) - 1);
}

// Two posts and a lintel; the posts stand at the cell's edges across the passage.
void AddFrame(const BuildCell& cell, bool turned)
{
    CollisionWorld& world = cell.world;
    constexpr float post = kDoorFramePost;
    constexpr float lintel = 64.0f - 2.0f * post;
    const float lintelY = cell.floorY + 56.0f;
    if (turned) {
        const float north = 64.0f * static_cast<float>(cell.y);
        world.AddRectangle(cell.cx, cell.floorY, north + post / 2, post, post, 64.0f, Collision::kGroupMapGeometry);
        world.AddRectangle(cell.cx, cell.floorY, north + 64.0f - post / 2, post, post, 64.0f,
                           Collision::kGroupMapGeometry);
        world.AddRectangle(cell.cx, lintelY, cell.cz, post, lintel, 8.0f, Collision::kGroupMapGeometry);
    } else {
        const float west = 64.0f * static_cast<float>(cell.x);
        world.AddRectangle(west + post / 2, cell.floorY, cell.cz, post, post, 64.0f, Collision::kGroupMapGeometry);
        world.AddRectangle(west + 64.0f - post / 2, cell.floorY, cell.cz, post, post, 64.0f,
                           Collision::kGroupMapGeometry);
        world.AddRectangle(cell.cx, lintelY, cell.cz, lintel, post, 8.0f, Collision::kGroupMapGeometry);
    }
}

}  // namespace

bool BuildDoor(const BuildCell& cell)
{
    if (!gGameResources || gGameResources->tileTextures.empty())
        return false;
    const std::size_t line = TextureLine(cell.tile);
    const Texture* texture = gGameResources->tileTextures[line].get();
    if (!texture) {
        // The tile's picture is the door's: "Textures.dat" has said it is missing, this says what it costs.
        LogCellFault(cell, MapCode::ThingName(cell.thing) + ": the picture of its tile (\"Textures.dat\" line "
                               + std::to_string(line + 1) + ") did not load");
        return false;
    }
    const int32_t doorType = cell.map.mapInfo ? cell.map.mapInfo->doorType : 0;

    auto door = std::make_unique<Door>(texture, doorType);
    if (line < gGameResources->tileNormalMaps.size()) {
        door->mesh->normalMap = gGameResources->tileNormalMaps[line].first.get();
        door->mesh->normalFlip = gGameResources->tileNormalMaps[line].second;
    }
    if (line < gGameResources->tileEmissiveMaps.size())
        door->mesh->emissiveMap = gGameResources->tileEmissiveMaps[line].get();
    door->position = {cell.cx, cell.floorY + 32.0f, -cell.cz};
    door->cellX = cell.x;
    door->cellZ = cell.y;
    door->storey = cell.storey;
    door->closedPosition = door->position;
    door->key = cell.thing >= DoorCode::kFirstKey ? cell.thing - DoorCode::kFirstKey + 1 : 0;

    // Walls north and south: the wall runs along z and the passage along x, so the leaf turns to span z.
    const bool turned = KindAt(cell, cell.x, cell.y - 1) == kWallKind && KindAt(cell, cell.x, cell.y + 1) == kWallKind;
    if (turned)
        door->baseYaw = 90.0f;
    if (doorType == DoorType::kSwing)
        AddFrame(cell, turned);
    LogDoorTooNarrow(cell.map, *door);
    cell.map.doors.push_back(std::move(door));
    return true;
}
