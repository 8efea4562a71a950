/*
 * Fills a weapon definition with its textures and sounds, from file names built on the weapon's
 * name or listed by its state file. Frame pictures go first into slot lists, one for the frames
 * and one for their emissive companions, and are then appended to the definition as textures.
 * Positions without a picture come back to the caller as file names. The state path empties both
 * frame lists before it appends, while the name-based path adds to what is there.
 */
#include "definitions/weapons/weapon_assets.h"

#include <algorithm>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "definitions/common/sprite_texture.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"
#include "definitions/weapons/weapon_frame_textures.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "media/sound/sound_manager.h"

namespace {

bool CompressionWanted()
{
    // Without settings loaded, compression stays off.
    return gSettings && gSettings->texcompression;
}

// The suffix carries the extension: a weapon named "Bow" with "Fire.wav" reads
// "Sounds/BowFire.wav" under the data folder.
Sound* WeaponSound(const WeaponInfo& info, const char* suffix)
{
    return LoadSound(DataFolder + "Sounds/" + info.name + suffix);
}

void LoadPictures(WeaponInfo& info)
{
    const std::string sprites = DataFolder + "Sprites/Weapons/" + info.name;
    LoadSpriteTexture(info.ammoTexture, DataFolder + "Sprites/Ammo/" + info.name + ".png");
    LoadSpriteTexture(info.iconTexture, sprites + "Icon.png");
    if (info.projectileWeapon) {
        for (int i = 0; i < 4; ++i)
            LoadSpriteTexture(info.projectileTextures[i], sprites + "Projectile" + std::to_string(i) + ".png");
    }
    // HUD pictures and projectiles are pixel art: no blurring.
    info.ammoTexture.setSmooth(false);
    for (Texture& projectile : info.projectileTextures)
        projectile.setSmooth(false);
}

void LoadSounds(WeaponInfo& info)
{
    info.fireSound = WeaponSound(info, "Fire.wav");
    info.cockSound = WeaponSound(info, "Cock.wav");
    info.ammoSound = WeaponSound(info, "Ammo.wav");
    info.pickupSound = WeaponSound(info, "Pickup.wav");
    // A sound that does not apply to the weapon is not looked up, and its field keeps the value it
    // had.
    if (info.melee)
        info.missSound = WeaponSound(info, "Miss.wav");
    if (info.magazine > 0)
        info.reloadSound = WeaponSound(info, "Reload.wav");
    if (info.projectileWeapon)
        info.projectileSound = WeaponSound(info, "Projectile.wav");
}

// Turns slot positions into file names; nameOf gives the name without its extension.
template <typename NameOf>
std::vector<std::string> PictureNames(const std::vector<int>& positions, NameOf nameOf)
{
    std::vector<std::string> names;
    for (int i : positions)
        names.push_back(nameOf(i) + ".png");
    return names;
}

// A slot counts as empty without a texture or with one of zero width.
bool IsEmpty(const TextureSlot& texture)
{
    return !texture || texture->getSize().x == 0;
}

}  // namespace

void LoadWeaponAssets(WeaponInfo& info)
{
    LoadPictures(info);
    LoadSounds(info);
}

std::vector<std::string> LoadWeaponFrameAssets(WeaponInfo& info)
{
    WeaponImageSlots frames;
    WeaponImageSlots emissive;
    LoadWeaponFrameImages(info, CompressionWanted(), frames, emissive);
    const std::vector<int> missing = AppendSlotTextures(frames, info.frameTextures);
    // The result is dropped on purpose of the return value: only missing frames are reported, not
    // missing companions.
    AppendSlotTextures(emissive, info.emissiveFrameTextures);
    return PictureNames(missing, [&](int i) { return info.name + std::to_string(i); });
}

std::vector<std::string> LoadWeaponStateAssets(WeaponInfo& info)
{
    info.frameTextures.clear();
    info.emissiveFrameTextures.clear();
    WeaponImageSlots frames;
    WeaponImageSlots emissive;
    LoadWeaponStateImages(info, CompressionWanted(), frames, emissive);
    const std::vector<int> missing = AppendSlotTextures(frames, info.frameTextures);
    AppendSlotTextures(emissive, info.emissiveFrameTextures);
    // Emissive companions are all or nothing for a state file's frames.
    if (std::any_of(info.emissiveFrameTextures.begin(), info.emissiveFrameTextures.end(), IsEmpty))
        info.emissiveFrameTextures.clear();

    ReleaseSoundList(info.stateSounds);
    // Each name adds one entry whatever LoadSound returns, so the sounds follow the order of
    // soundNames.
    for (const std::string& sound : info.soundNames)
        info.stateSounds.push_back(LoadSound(DataFolder + "Sounds/" + sound + ".wav"));
    // The positions index imageNames, so the frame slots must line up with that list.
    return PictureNames(missing, [&](int i) { return info.imageNames[static_cast<std::size_t>(i)]; });
}
