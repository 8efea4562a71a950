/*
 * Builds the output image by painting nine shifted copies of one source over opaque black, where
 * each later copy overwrites the earlier ones and blank source texels are skipped so that they
 * cannot erase a neighbour's colour.
 */
#include "world/lightmap/lightmap_dilation.h"

#include <SFML/Graphics/Image.hpp>

#include <cstddef>

void CopyShiftedTexels(const sf::Image& source, sf::Image& target, int dx, int dy)
{
    const auto width = static_cast<int>(source.getSize().x);
    const auto height = static_cast<int>(source.getSize().y);
    const auto targetWidth = static_cast<int>(target.getSize().x);
    const auto targetHeight = static_cast<int>(target.getSize().y);
    const sf::Uint8* pixels = source.getPixelsPtr();
    for (int x = 0; x < width; ++x) {
        const int tx = x + dx;
        if (tx < 0 || tx >= targetWidth)
            continue;
        for (int y = 0; y < height; ++y) {
            const int ty = y + dy;
            if (ty < 0 || ty >= targetHeight)
                continue;
            const sf::Uint8* texel = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            // Computed texels have alpha 255, so a fully shadowed black one is still copied; only
            // texels that nothing wrote match here.
            if (texel[0] == 0 && texel[1] == 0 && texel[2] == 0 && texel[3] == 0)
                continue;
            target.setPixel(static_cast<unsigned>(tx), static_cast<unsigned>(ty),
                            sf::Color(texel[0], texel[1], texel[2], texel[3]));
        }
    }
}

sf::Image DilatedLightmap(const sf::Image& lightmap)
{
    // The unshifted copy must stay last: it gives each written texel its own colour back where a
    // neighbour's copy covered it.
    static constexpr int kShifts[9][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}, {0, 0}};
    sf::Image dilated;
    dilated.create(lightmap.getSize().x, lightmap.getSize().y, sf::Color(0, 0, 0, 255));
    for (const auto& shift : kShifts)
        CopyShiftedTexels(lightmap, dilated, shift[0], shift[1]);
    return dilated;
}
