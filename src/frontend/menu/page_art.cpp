#include "frontend/menu/page_art.h"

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

void PageArt::Load(const std::string& name)
{
    picture = LoadTexture(DataFolder + "Menu/" + name + ".png");
    if (picture)
        return;
    const std::string clipPath = DataFolder + "Menu/" + name + ".vid";
    if (!FileExists(clipPath, FileLookup::PackThenDisk, ExistsMode::Refresh))
        return;
    clip = VideoClip::Open(clipPath);
    if (clip)
        picture = clip->Update(0.0f);
}

void PageArt::Advance(float dt)
{
    if (clip && picture)
        clip->Update(*picture, dt);
}
