#pragma once
// The two parallel picture loops of the weapon reader. Each iteration decodes (and compresses)
// into its own slots only; no texture is made here, so they need no GL context.
#include "definitions/weapons/weapon_image_slot.h"

inline constexpr int kWeaponFrameCount = 8;

// compress: the "texcompression" setting.

// Eight frames with their emissive companions. The lists are resized to 8 slots first.
void LoadWeaponFrameImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                           WeaponImageSlots& emissive);

// One frame and emissive companion per image name of the weapon's state file.
void LoadWeaponStateImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames,
                           WeaponImageSlots& emissive);
