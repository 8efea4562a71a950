/*
 * Loads the demo definitions into a store of its own, then builds a map from them in one of two
 * depths. Both builds find the level by file name, read its layers and load only the textures and
 * custom tiles those layers use, before any cells are built. After a failed build, map still holds
 * the unfinished level.
 */
#include "support/demo_level.h"

#include <iostream>
#include <sstream>

#include "core/pack/data_pack.h"
#include "definitions/readers/definition_readers.h"
#include "media/assets/loaders.h"
#include "media/texture/texture.h"
#include "world/level_custom_tiles.h"
#include "world/map_build_cells.h"
#include "world/level_tile_textures.h"
#include "world/map_file_read.h"

void LoadDemoDefinitions(GameResources& store)
{
    LoadTextureDefinitions();
    ReadEnemyInfos(store.enemies);
    ReadDecorationInfos(store.decorations);
    LoadWeaponInfos(store.weapons, store.gameInfo);
    LoadMapInfos(store.levels);
    LoadHpInfo(store.healthLevels);
    LoadArmourInfo(store.armourLevels);
    LoadCustomTiles(store.customTiles);
}

DemoLevel::DemoLevel()
{
    // The store's and the readers' lines stay out of the test's output.
    std::ostringstream quiet;
    // Put back below before quiet is destroyed, or std::cout would be left writing to a dead
    // buffer.
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    store = std::make_unique<GameResources>();
    gGameResources = store.get();
    LoadDemoDefinitions(*store);
    std::cout.rdbuf(out);
}

DemoLevel::~DemoLevel()
{
    // The map goes first, while gGameResources still points to the store it was built from.
    map.reset();
    gGameResources = nullptr;
}

bool DemoLevel::Build(const std::string& mapFile, CollisionWorld* over)
{
    map = std::make_unique<Map>(over ? *over : world, 0, Map::VariableTable{});
    // mapInfo points into store->levels, so that list must not be changed while the map lives.
    for (MapInfo& info : store->levels)
        if (info.mapFile == mapFile)
            map->mapInfo = &info;
    MapFileContents contents;
    // A name missing from the level list fails here before the file is read.
    if (!map->mapInfo || !ReadMapLayers(*map, DataFolder + "Maps/" + mapFile, contents))
        return false;
    LoadLevelTileTextures(contents.textureLinesUsed);
    BuildLevelCustomTileMeshes(contents.customTilesUsed);
    // The build's first half only: the lightmap bake and the benchmarks want the chunks as the
    // rest of the build finds them.
    BuildCells(*map);
    for (int32_t storey = 0; storey < map->storeyCount; ++storey)
        map->BuildStoreyMeshes(storey);
    return true;
}

bool DemoLevel::BuildWhole(const std::string& mapFile)
{
    map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    for (MapInfo& info : store->levels)
        if (info.mapFile == mapFile)
            map->mapInfo = &info;
    if (!map->mapInfo)
        return false;
    const std::string sky = "Skyboxes/" + map->mapInfo->skybox;
    if (std::unique_ptr<Texture> texture = LoadTexture(DataFolder + sky)) {
        // The plain pointer stays valid after the move below, which hands over ownership without
        // moving the texture. A sky that does not load is no failure.
        map->skyTexture = texture.get();
        map->levelTextures[sky] = std::move(texture);
    }
    MapFileContents contents;
    if (!ReadMapLayers(*map, DataFolder + "Maps/" + mapFile, contents))
        return false;
    LoadLevelTileTextures(contents.textureLinesUsed);
    BuildLevelCustomTileMeshes(contents.customTilesUsed);
    UpdateTileSeeThrough();
    map->Build();
    return true;
}
