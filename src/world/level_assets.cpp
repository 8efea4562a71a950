/*
 * Empties the shared store of level assets and loads the next level's sounds. ReleaseLevelAssets
 * uses the store without a null test, so it must exist by then.
 */
#include "world/level_assets.h"

#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"
#include "definitions/store/game_resources.h"
#include "definitions/store/map_sounds.h"

void ReleaseLevelAssets()
{
    GameResources& store = *gGameResources;
    store.enemies.ForEachDefinition([](EnemyInfo& enemy) { enemy.UnloadAssets(); });
    store.decorations.ForEachDefinition([](DecorationInfo& decoration) { decoration.UnloadAssets(); });
    store.UnloadMapTextures();
    // Goes through all levels' voices; each slot is passed by reference, not as a copy.
    for (MapInfo& level : store.levels)
        for (Sound*& voice : level.cellTriggerVoices)
            ReleaseSoundSlot(voice);
    store.ReleaseMapSounds();
    store.UnloadMapModels();
}

void LoadLevelSounds(MapInfo& level)
{
    LoadMapVoices(level);
    LoadMapSounds(level);
}
