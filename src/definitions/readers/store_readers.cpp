// The start-up readers on the asset store: each fills its part of gGameResources.
#include "core/settings/settings.h"
#include "definitions/readers/definition_readers.h"
#include "media/assets/game_resources.h"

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
