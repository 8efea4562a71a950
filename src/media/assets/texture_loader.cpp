/*
 * Turns an image file or decoded image into a drawable texture, or null. LoadTexture passes its
 * decoded image to TextureFromImage, which uploads the pixels before setting filtering, since
 * mipmaps are built from the pixels already uploaded.
 */
#include <SFML/Graphics/Image.hpp>

#include <vector>

#include "core/settings/settings.h"
#include "media/assets/loaders.h"
#include "media/assets/texture_compression_rule.h"
#include "media/texture/dxt_compress.h"

namespace {

// A refused compressed upload leaves the texture without contents; the RGBA pixels are still
// at hand, so they go up uncompressed instead.
void UploadImage(Texture& texture, const sf::Image& image)
{
    const unsigned w = image.getSize().x;
    const unsigned h = image.getSize().y;
    if (gSettings->texcompression && ShouldCompressTexture(w, h)) {
        // DXT5 packs each 4 x 4 block into 16 bytes, one byte a pixel: 128 x 128 gives 1024
        // blocks, 16384 bytes.
        std::vector<uint8_t> blocks(static_cast<std::size_t>(w) * h);
        CompressImageDXT(blocks.data(), image.getPixelsPtr(), static_cast<int32_t>(w), static_cast<int32_t>(h));
        if (texture.loadFromRawPixels(blocks.data(), w, h, true))
            return;
    }
    texture.loadFromRawPixels(image.getPixelsPtr(), w, h, false);
}

}  // namespace

std::unique_ptr<Texture> LoadTexture(const std::string& path, TextureLoadOptions options)
{
    const std::unique_ptr<sf::Image> image = LoadImage(path, ReadThread::Main);
    if (!image)
        return nullptr;
    return TextureFromImage(*image, options);
}

std::unique_ptr<Texture> TextureFromImage(const sf::Image& image, TextureLoadOptions options)
{
    auto texture = std::make_unique<Texture>();
    UploadImage(*texture, image);
    // noMipmaps wins in both branches; forcemipmaps counts only when smoothing was not asked for.
    if (options.smoothing) {
        texture->setSmooth(gSettings->textureinterpolation);
        if (!options.noMipmaps)
            texture->generateMipmap();
    } else if (gSettings->forcemipmaps && !options.noMipmaps) {
        texture->generateMipmap();
    }
    texture->setRepeated(true);
    // A width of 0 means no upload succeeded, so the caller gets null instead of an empty texture.
    if (texture->getSize().x == 0)
        return nullptr;
    return texture;
}
