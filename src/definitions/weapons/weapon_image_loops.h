#pragma once
// The two parallel picture loops of the weapon reader. Each iteration decodes (and compresses)
// into its own slots only; no texture is made here, so they need no GL context.
#include <cstddef>

#include "definitions/weapons/weapon_image_slot.h"

inline constexpr int kWeaponFrameCount = 8;

// Waking threads costs more than a few small pictures take, and far more on a busy machine, so the
// loops go parallel only for enough work: the first iteration runs alone, and the others are spread
// over threads when that many more pictures of its size reach this many units (one per decoded
// pixel, six for a pixel that is also compressed: about 2.5 ms on one core).
inline constexpr std::size_t kParallelPictureWork = 400'000;

// Whether the iterations after the first, count - 1 more pictures like first and its emissive
// companion, reach parallelWork.
bool PicturesPayForThreads(const WeaponImageSlot& first, const WeaponImageSlot& firstEmissive, int count,
                           std::size_t parallelWork);

// compress: the "texcompression" setting. parallelWork: the threshold above (tests lower it).

// Eight frames with their emissive companions. The lists are resized to 8 slots first.
void LoadWeaponFrameImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames, WeaponImageSlots& emissive,
                           std::size_t parallelWork = kParallelPictureWork);

// One frame and emissive companion per image name of the weapon's state file.
void LoadWeaponStateImages(const EntityInfo& info, bool compress, WeaponImageSlots& frames, WeaponImageSlots& emissive,
                           std::size_t parallelWork = kParallelPictureWork);

// Lets the threading runtime size each loop's team by the machine's load, so that a busy machine
// runs the loops on the threads it can schedule instead of waiting for ones it cannot. Main thread,
// once, before the first loop.
void SizeImageLoopTeamsByLoad();
