#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"

EnemyInfo::~EnemyInfo()
{
    UnloadAssets();
}

void EnemyInfo::ReleaseTextures()
{
    // Both lists keep the first list's length: the factory fills them by frame number.
    const std::size_t slots = frameTextures.size();
    ResetTextureSlots(frameTextures, slots);
    ResetTextureSlots(secondFrameTextures, slots);
    projectileTexture.reset();
    bloodTexture.reset();
    bloodFloorTexture.reset();
}

void EnemyInfo::UnloadAssets()
{
    ReleaseTextures();
    ReleaseSoundList(stateSounds);
    ReleaseSoundSlot(sightSound);
    ReleaseSoundSlot(deathSound);
    ReleaseSoundSlot(hurtSound);
    ReleaseSoundSlot(attackSound);
}
