#include "world/lightmap/lightmap_cache.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <system_error>

#include "media/assets/loaders.h"
#include "media/texture/texture.h"

std::unique_ptr<Texture> LoadLightmapCache()
{
    // Not a content file: it lies in the working folder, on disk, whether or not the pack is used.
    std::error_code error;
    if (!std::filesystem::is_regular_file(kLightmapCacheFile, error))
        return nullptr;
    sf::Image image;
    if (!image.loadFromFile(kLightmapCacheFile))
        return nullptr;
    return TextureFromImage(image, {.noMipmaps = false, .smoothing = false});
}
