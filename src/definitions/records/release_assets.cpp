/*
 * Frees textures and returns sounds, leaving null slots or an empty list behind.
 */
#include "definitions/records/release_assets.h"

void ResetTextureSlots(std::vector<TextureSlot>& slots, std::size_t count)
{
    // Without this, resize would keep the textures in the first slots.
    slots.clear();
    slots.resize(count);
}

void ReleaseSoundSlot(Sound*& sound)
{
    if (sound)
        ReleaseSound(sound);
    sound = nullptr;
}

void ReleaseSoundList(std::vector<Sound*>& sounds)
{
    for (Sound*& sound : sounds)
        ReleaseSoundSlot(sound);
    sounds.clear();
}
