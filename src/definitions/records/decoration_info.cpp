/*
 * Releases a decoration's textures and sounds, on request or at destruction; a repeat finds
 * nothing left to release.
 */
#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"

DecorationInfo::~DecorationInfo()
{
    UnloadAssets();
}

void DecorationInfo::UnloadAssets()
{
    ResetTextureSlots(spriteTextures, spriteTextures.size());
    ReleaseSoundList(stateSounds);
    ReleaseSoundSlot(breakSound);
    ReleaseSoundSlot(damageSound);
}
