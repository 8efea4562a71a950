/*
 * Puts off reading a page's background until it is wanted: Name only stores a path, Loaded turns
 * it into a picture or an open clip, and Advance decodes later clip frames into that same picture.
 */
#include "frontend/menu/page_art.h"

#include <utility>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "media/assets/loaders.h"

Texture* MenuShadeTexture = nullptr;

Texture& MenuShade()
{
    if (!MenuShadeTexture) {
        const uint8_t pixel[4] = {0, 0, 0, 144};
        MenuShadeTexture = new Texture();
        MenuShadeTexture->create(1, 1, pixel);
    }
    return *MenuShadeTexture;
}

void PageArt::Name(const std::string& name)
{
    picture.reset();
    clip.reset();
    pending_ = DataFolder + "Menu/" + name;
}

PageArt& PageArt::Loaded()
{
    if (pending_.empty())
        return *this;
    // The path is emptied before anything is read, so failed art is not looked for again until
    // Name sets a new path.
    const std::string base = std::exchange(pending_, std::string());
    picture = LoadTexture(base + ".png");
    if (picture)
        return *this;
    const std::string clipPath = base + ".vid";
    if (!FileExists(clipPath, FileLookup::PackThenDisk, ExistsMode::Refresh))
        return *this;
    clip = VideoClip::Open(clipPath);
    if (clip)
        picture = clip->Update(0.0f);
    return *this;
}

void PageArt::Advance(float dt)
{
    if (clip && picture)
        clip->Update(*picture, dt);
}
