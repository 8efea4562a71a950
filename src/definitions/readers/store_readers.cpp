// The start-up readers on the asset store: each fills its part of gGameResources.
#include "core/settings/settings.h"
#include "definitions/readers/definition_readers.h"
#include "media/assets/game_resources.h"
#include "media/assets/loaders.h"

void LoadGameInfo() { LoadGameInfo(gGameResources->gameInfo, *gSettings); }
void LoadMapInfos() { LoadMapInfos(gGameResources->levels); }
void ReloadMapInfos() { ReloadMapInfos(gGameResources->levels); }
void LoadHpInfo() { LoadHpInfo(gGameResources->healthLevels); }
void LoadArmourInfo() { LoadArmourInfo(gGameResources->armourLevels); }
void LoadHudSettings() { LoadHudSettings(gGameResources->hud); }
void LoadCustomTiles() { LoadCustomTiles(gGameResources->customTiles); }

void LoadModelInfos()
{
    GameResources& store = *gGameResources;
    LoadModelInfos({store.decorationModels, store.enemyModels, store.weaponModels, store.itemModels});
}

void LoadTextureDefinitions()
{
    TileTextureLists lists = ReadTextureDefinitions(
        [](const std::string& path) { return LoadTexture(path, false, false, false); });
    GameResources& store = *gGameResources;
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
