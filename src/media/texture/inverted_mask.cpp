/*
 * Reads a texture's pixels back into memory, computes the mask there and loads it into the same
 * texture.
 */
#include "media/texture/inverted_mask.h"

#include "media/texture/texture.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <vector>

void MakeInvertedMask(Texture* texture)
{
    if (!texture)
        return;
    const sf::Image source = texture->copyToImage();
    const sf::Vector2u size = source.getSize();
    if (size.x == 0 || size.y == 0)
        return;
    const uint8_t* in = source.getPixelsPtr();
    std::vector<uint8_t> mask(static_cast<size_t>(size.x) * size.y * 4);
    for (size_t i = 0; i < mask.size(); i += 4) {
        // The brightest channel decides: (200, 40, 10) gives 55 in all four channels, and pure
        // blue gives 0.
        const uint8_t v = static_cast<uint8_t>(255 - std::max({in[i], in[i + 1], in[i + 2]}));
        std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(i), 4, v);
    }
    texture->loadFromRawPixels(mask.data(), size.x, size.y, false);
}
