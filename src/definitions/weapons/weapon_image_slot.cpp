/*
 * Fills one picture slot and its emissive companion per loop index, on whichever thread runs the
 * iteration. Each body builds a path stem, loads the two files and passes both slots through the
 * compression step, which leaves a slot unchanged when it has no image or its size is unsuitable.
 */
#include "definitions/weapons/weapon_image_slot.h"

#include <string>

#include "core/pack/data_pack.h"
#include "definitions/records/entity_info.h"
#include "media/assets/loaders.h"
#include "media/assets/texture_compression_rule.h"
#include "media/texture/dxt_compress.h"

namespace {

std::string WeaponSprite(const std::string& stem)
{
    return DataFolder + "Sprites/Weapons/" + stem;
}

}  // namespace

void CompressWeaponImage(WeaponImageSlot& slot, bool compress)
{
    if (!slot.image || !compress)
        return;
    const unsigned w = slot.image->getSize().x;
    const unsigned h = slot.image->getSize().y;
    if (!ShouldCompressTexture(w, h))
        return;
    // DXT5 stores a 4 by 4 block in 16 bytes, one byte per pixel: a 64 by 32 picture takes 2048
    // bytes.
    slot.compressedData.resize(static_cast<std::size_t>(w) * h);
    CompressImageDXT(slot.compressedData.data(), slot.image->getPixelsPtr(), static_cast<int32_t>(w),
                     static_cast<int32_t>(h));
    slot.compressed = true;
}

void WeaponFramesLoadBody(int i, WeaponImageSlots& frames, WeaponImageSlots& emissive, const EntityInfo& info,
                          bool compress)
{
    const std::string stem = WeaponSprite(info.name + std::to_string(i));
    frames[i].image = LoadImage(stem + ".png", ReadThread::Worker);
    CompressWeaponImage(frames[i], compress);
    emissive[i].image = LoadImage(stem + "e.png", ReadThread::Worker);
    CompressWeaponImage(emissive[i], compress);
}

void WeaponCustomFramesLoadBody(int i, WeaponImageSlots& frames, WeaponImageSlots& emissive, const EntityInfo& info,
                                bool compress)
{
    // Needs i below the number of image names; the loop takes its count from that same list.
    const std::string stem = WeaponSprite(info.imageNames[i]);
    frames[i].image = LoadImage(stem + ".png", ReadThread::Worker);
    emissive[i].image = LoadImage(stem + "e.png", ReadThread::Worker);
    CompressWeaponImage(frames[i], compress);
    CompressWeaponImage(emissive[i], compress);
}
