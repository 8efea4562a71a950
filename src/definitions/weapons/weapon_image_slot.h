#pragma once
// One weapon picture made ready for a texture by a loader thread; the main thread makes the
// texture from it afterwards.
#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class EntityInfo;

struct WeaponImageSlot {
    std::unique_ptr<sf::Image> image;  // null: the file is missing or does not decode
    bool compressed = false;           // compressedData holds the image as DXT5 blocks
    std::vector<uint8_t> compressedData;
};

using WeaponImageSlots = std::vector<WeaponImageSlot>;

// Compresses the slot's image in place to DXT5 when compress is set ("texcompression") and its
// sides allow it.
void CompressWeaponImage(WeaponImageSlot& slot, bool compress);

// Loop bodies: each fills slot i of both lists and touches nothing else, so iterations may run
// on any thread. Frames: "Sprites/Weapons/" + name + i + ".png" and its "e.png" companion, for
// i = 0 to 7. Custom frames: the same for image name i of the weapon's state file. compress is
// the "texcompression" setting, read by the caller on the main thread.
void WeaponFramesLoadBody(int i, WeaponImageSlots& frames, WeaponImageSlots& emissive, const EntityInfo& info,
                          bool compress);
void WeaponCustomFramesLoadBody(int i, WeaponImageSlots& frames, WeaponImageSlots& emissive, const EntityInfo& info,
                                bool compress);
