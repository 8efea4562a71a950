/*
 * Loads the pictures and sounds of enemy and decoration definitions when a creator first needs
 * them, from paths built out of the definition's name. The creators ask whether the first picture
 * is there and call the loader if not. A loader drops the old assets, then takes either the files
 * named by the states file or a numbered series. Placed objects point into the lists filled here,
 * so the definitions must outlive them.
 */
#include "entities/factory/definition_assets.h"

#include <string>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "definitions/records/entity_info.h"
#include "entities/factory/missing_later_pictures.h"
#include "entities/factory/missing_projectile_picture.h"
#include "media/assets/loaders.h"

namespace {

// Numbered 0 to 12.
constexpr int kEnemyFrames = 13;
// Numbered 0 to 3.
constexpr int kBreakableFrames = 4;

// Used for an enemy's numbered pictures, its projectile and its blood. Decorations and pictures
// named by a states file are loaded with the default options.
TextureSlot Smoothed(const std::string& path)
{
    return LoadTexture(path, TextureLoadOptions{false, true});
}

TextureSlot Plain(const std::string& path)
{
    return LoadTexture(path);
}

// The images and sounds a ".states" file names, by their place in its lists.
void LoadStateFileAssets(const EntityInfo& info, const std::string& imageFolder, std::vector<TextureSlot>& images,
                         std::vector<Sound*>& sounds)
{
    // A slot is added for each name, also when its picture is missing, so that the places after it
    // do not shift.
    for (const std::string& image : info.imageNames)
        images.push_back(Plain(DataFolder + imageFolder + image + ".png"));
    for (const std::string& sound : info.soundNames)
        sounds.push_back(LoadSound(DataFolder + "Sounds/" + sound + ".wav"));
}

}  // namespace

bool EnemyAssetsLoaded(const EnemyInfo& info)
{
    // Looks at the first picture alone: a gap later in the list does not cause another load.
    return !info.frameTextures.empty() && info.frameTextures.front();
}

bool DecorationAssetsLoaded(const DecorationInfo& info)
{
    return !info.spriteTextures.empty() && info.spriteTextures.front();
}

void LoadEnemyAssets(EnemyInfo& info)
{
    info.UnloadAssets();
    info.frameTextures.clear();
    info.secondFrameTextures.clear();
    // Lives until the function returns and so spans the loads below.
    const DataFileAsker asker(DataFolder + "Enemies.dat");  // the definition's name forms the paths
    const std::string sprites = DataFolder + "Sprites/Enemies/" + info.name;
    // With a states file the numbered pictures are not looked for, and the list of second pictures
    // stays empty.
    if (info.statesFileFound) {
        LoadStateFileAssets(info, "Sprites/Enemies/", info.frameTextures, info.stateSounds);
    } else {
        // Second images are looked for only while every earlier one was there.
        bool seekSecond = true;
        for (int i = 0; i < kEnemyFrames; ++i) {
            const std::string number = std::to_string(i);
            info.frameTextures.push_back(Smoothed(sprites + number + ".png"));
            const std::string second = sprites + number + "b.png";
            // Stops at the first gap, so a place in the second list matches the same frame in the
            // first. With 0b and 1b there and 2b missing, the list holds two pictures and 3b is
            // not looked for.
            seekSecond = seekSecond && FileExists(second);
            if (seekSecond)
                info.secondFrameTextures.push_back(Smoothed(second));
        }
    }
    LogMissingLaterPictures(info, info.frameTextures, "Enemies.dat", "Sprites/Enemies/", "enemy");
    if (info.projectileAttack)
        info.projectileTexture = Smoothed(sprites + "Projectile.png");
    LogMissingProjectilePicture(info);
    const std::string particles = DataFolder + "Sprites/Particles/" + info.name;
    // May stay empty; the enemy creator then falls back to the shared blood picture.
    info.bloodTexture = Smoothed(particles + "Blood.png");
    info.bloodFloorTexture = Smoothed(particles + "BloodFloor.png");
    const std::string sounds = DataFolder + "Sounds/" + info.name;
    // The name and the event form the file name: a definition called Rat asks for RatAct.wav.
    info.sightSound = LoadSound(sounds + "Act.wav");
    info.hurtSound = LoadSound(sounds + "Hurt.wav");
    info.deathSound = LoadSound(sounds + "Death.wav");
    info.attackSound = LoadSound(sounds + "Attack.wav");
}

void LoadDecorationAssets(DecorationInfo& info)
{
    info.UnloadAssets();
    info.spriteTextures.clear();
    const DataFileAsker asker(DataFolder + "Decorations.dat");
    if (info.statesFileFound) {
        LoadStateFileAssets(info, "Sprites/Decorations/", info.spriteTextures, info.stateSounds);
    } else {
        // A decoration that cannot be shot needs just picture 0.
        const int frames = info.shootable ? kBreakableFrames : 1;
        for (int i = 0; i < frames; ++i)
            info.spriteTextures.push_back(
                Plain(DataFolder + "Sprites/Decorations/" + info.name + std::to_string(i) + ".png"));
    }
    LogMissingLaterPictures(info, info.spriteTextures, "Decorations.dat", "Sprites/Decorations/", "decoration");
    // The other decorations do not ask for these sound files.
    if (info.shootable) {
        info.damageSound = LoadSound(DataFolder + "Sounds/" + info.name + "Damage.wav");
        info.breakSound = LoadSound(DataFolder + "Sounds/" + info.name + "Break.wav");
    }
}
