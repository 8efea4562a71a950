// The start-up readers on the asset store: each fills its part of gGameResources. Without a
// store (a state driven alone, as in tests) they read nothing.
#include "core/settings/settings.h"
#include "definitions/decorations/decoration_reader.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/readers/definition_readers.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"

void LoadGameInfo()
{
    // The reader splits "Game.dat" between the store's record and the settings, so it needs both;
    // with either one null nothing is read.
    if (gGameResources && gSettings)
        LoadGameInfo(gGameResources->gameInfo, *gSettings);
}

void LoadMapInfos()
{
    // The argument selects the overload that takes a list, so this is no recursion. That reader
    // appends, so the list should still be empty.
    if (gGameResources)
        LoadMapInfos(gGameResources->levels);
}

void ReloadMapInfos()
{
    if (gGameResources)
        ReloadMapInfos(gGameResources->levels);
}

void LoadHpInfo()
{
    // The reader appends and then fills the first four entries, so this is meant for a list that
    // is still empty.
    if (gGameResources)
        LoadHpInfo(gGameResources->healthLevels);
}

void LoadArmourInfo()
{
    if (gGameResources)
        LoadArmourInfo(gGameResources->armourLevels);
}

void LoadHudSettings()
{
    if (gGameResources)
        LoadHudSettings(gGameResources->hud);
}

void LoadCustomTiles()
{
    if (gGameResources)
        LoadCustomTiles(gGameResources->customTiles);
}

void LoadModelInfos()
{
    if (!gGameResources)
        return;
    GameResources& store = *gGameResources;
    // The order must follow the fields of ModelTables. All four are references to the same map
    // type, so swapped tables would compile and put the models in the wrong place.
    LoadModelInfos({store.decorationModels, store.enemyModels, store.weaponModels, store.itemModels});
}

void LoadTextureDefinitions()
{
    if (!gGameResources)
        return;
    TileTextureLists lists = ReadTextureDefinitions([](const std::string& path) { return LoadTexture(path); });
    GameResources& store = *gGameResources;
    // Each assignment replaces the store's list instead of adding to it, and all come from the
    // same read, so ids, paths and indexes stay in step.
    store.tileTextures = std::move(lists.textures);
    store.tileSeeThrough = std::move(lists.seeThrough);
    store.tileNormalMaps = std::move(lists.normalMaps);
    store.tileEmissiveMaps = std::move(lists.emissiveMaps);
    store.tileTexturePaths = std::move(lists.paths);
    store.tileTextureIds = std::move(lists.ids);
    store.tileKinds = std::move(lists.kinds);
    store.tileMeshes = std::move(lists.meshes);
    store.tileIndexById = std::move(lists.indexById);
}

void LoadWeaponInfos()
{
    // The game record goes along because the weapon reader sets its weaponCount.
    if (gGameResources)
        LoadWeaponInfos(gGameResources->weapons, gGameResources->gameInfo);
}

void ReloadWeaponInfos()
{
    if (gGameResources)
        ReloadWeaponInfos(gGameResources->weapons);
}

void LoadEnemyInfos()
{
    if (gGameResources)
        ReadEnemyInfos(gGameResources->enemies);
}

void LoadDecorationInfos()
{
    if (gGameResources)
        ReadDecorationInfos(gGameResources->decorations);
}
