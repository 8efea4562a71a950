#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "definitions/records/map_info.h"
#include "media/renderer/renderer.h"
#include "world/lightmap/level_lightmap.h"
#include "world/lightmap/lightmap_cache.h"
#include "world/loading_screen.h"
#include "world/map.h"
#include "world/map_build_steps.h"

void BakeMapLightmap(Map& map, int32_t lightmapSize)
{
    // The cached bake is loaded before the loading picture shows: from the pack it is all there is.
    map.lightmapTexture = LoadLightmapCache();
    if (gRenderer != nullptr)  // a level built without a window (tools, tests) shows nothing
        DrawLoadingScreen(DataFolder + "System/Lightmapping.png");
    const sf::Color ambient = map.mapInfo != nullptr ? map.mapInfo->ambientColor : sf::Color(0, 0, 0, 255);
    // The cached bake lies in the working folder on disk, also while the content comes from the pack.
    BakeLevelLightmap(map.chunks,
                      {map.lights.Pointers(), ambient, *map.collisionWorld, lightmapSize, ContentFromPack()},
                      map.lightmapTexture);
}
