/*
 * Turns decoded weapon pictures into textures, one per slot in slot order, and drops each picture
 * once its texture has been made.
 */
#include "definitions/weapons/weapon_frame_textures.h"

std::unique_ptr<Texture> MakeSlotTexture(const WeaponImageSlot& slot)
{
    auto texture = std::make_unique<Texture>();
    if (!slot.image)
        return texture;
    const unsigned w = slot.image->getSize().x;
    const unsigned h = slot.image->getSize().y;
    // A refused upload of the blocks falls through to the plain pixels, so the image must still be
    // held here.
    if (slot.compressed && texture->loadFromRawPixels(slot.compressedData.data(), w, h, true))
        return texture;
    texture->loadFromRawPixels(slot.image->getPixelsPtr(), w, h, false);
    return texture;
}

std::vector<int> AppendSlotTextures(WeaponImageSlots& slots, std::vector<TextureSlot>& textures)
{
    std::vector<int> empty;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].image)
            empty.push_back(static_cast<int>(i));
        textures.push_back(MakeSlotTexture(slots[i]));
        slots[i].image.reset();
    }
    return empty;
}
