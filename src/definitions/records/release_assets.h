#pragma once
#include <vector>

#include "definitions/records/entity_info.h"

// Deletes every texture of `slots` and leaves `count` empty slots.
void ResetTextureSlots(std::vector<TextureSlot>& slots, std::size_t count);

// Hands `sound` back to the sound manager (null is fine) and clears the pointer.
void ReleaseSoundSlot(Sound*& sound);

// Hands every sound of `sounds` back and empties the list.
void ReleaseSoundList(std::vector<Sound*>& sounds);
