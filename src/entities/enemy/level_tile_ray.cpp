/*
 * Casts a sight ray through the running level's tile grid, looking up the level and tile lists on
 * each call; the idle enemy's look tries it first, and a hit spares the shape cast.
 */
#include "entities/enemy/level_tile_ray.h"

#include <vector>

#include "definitions/store/game_resources.h"
#include "entities/running_level.h"
#include "world/map.h"

MapRayHit LevelTileRay(const sf::Vector3f& from, const sf::Vector3f& to)
{
    const Map* map = RunningLevel();
    if (!map)
        return {};
    // Without the tile lists no tile reads as a wall.
    static const std::vector<int32_t> noKinds;
    static const std::vector<bool> noSeeThrough;
    const SightTiles tiles = gGameResources ? SightTilesOf(*gGameResources) : SightTiles{noKinds, 0, noSeeThrough};
    return MapRayCastByValue(SightLevelOf(*map), tiles, from, to, false);
}
