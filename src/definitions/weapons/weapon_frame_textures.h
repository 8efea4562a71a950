#pragma once
// Main thread: the textures made from the slots the picture loops filled.
#include <memory>
#include <vector>

#include "definitions/records/entity_info.h"
#include "definitions/weapons/weapon_image_slot.h"

// The texture of one slot: its DXT5 blocks when compressed (the RGBA image when the driver
// refuses them), else its pixels; an empty texture for a slot without image.
std::unique_ptr<Texture> MakeSlotTexture(const WeaponImageSlot& slot);

// Appends one texture per slot in order, so the list stays aligned with the frame numbers, and
// frees the images. Returns the positions of the slots that had no image.
std::vector<int> AppendSlotTextures(WeaponImageSlots& slots, std::vector<TextureSlot>& textures);
