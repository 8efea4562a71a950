/*
 * Empties the store's map-bound assets in three separate passes for pictures, sounds and models,
 * while the records that own them stay. Tile texture slots and cached models are reset in place,
 * so positions and keys stay usable for the next load; only the effect frames are cleared as a
 * whole.
 */
#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"
#include "definitions/store/game_resources.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"

void GameResources::UnloadMapTextures()
{
    for (auto& slot : tileTextures)
        slot.reset();
    for (EnemyInfo* enemy : enemies) {
        if (enemy)
            enemy->ReleaseTextures();
    }
    for (DecorationInfo* decoration : decorations) {
        if (decoration)
            ResetTextureSlots(decoration->spriteTextures, decoration->spriteTextures.size());
    }
    effectFrames.clear();
}

void GameResources::ReleaseMapSounds()
{
    for (MapInfo& level : levels) {
        // Bound as a reference to the pointer, so the release gets the record's own slot and not a
        // copy.
        for (Sound*& sound : level.levelSoundHandles)
            ReleaseSoundSlot(sound);
    }
}

void GameResources::UnloadMapModels()
{
    // The braced list compiles only while all four tables have one type.
    for (auto* table : {&decorationModels, &enemyModels, &weaponModels, &itemModels}) {
        for (auto& [key, info] : *table)
            info.cachedModel.reset();
    }
    for (CustomTile& tile : customTiles)
        tile.mesh.reset();
}
