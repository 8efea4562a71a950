// What a bake hands on: the dilated image, to the cache file and as the level's texture.
#include "media/texture/texture.h"
#include "world/lightmap/lightmap_cache.h"
#include "world/lightmap/lightmap_dilation.h"
#include "world/lightmap/lightmapper.h"

bool Lightmapper::SaveToFile() const
{
    if (!HasImage())
        return false;
    return DilatedLightmap(image_).saveToFile(kLightmapCacheFile);
}

std::unique_ptr<Texture> Lightmapper::CreateTexture() const
{
    auto texture = std::make_unique<Texture>();
    if (!HasImage())
        return texture;
    texture->loadFromImage(DilatedLightmap(image_));
    texture->setSmooth(true);
    texture->setRepeated(false);
    return texture;
}
