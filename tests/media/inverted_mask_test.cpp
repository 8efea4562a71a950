/*
 * Loads one-colour textures, has MakeInvertedMask change them in place, and compares the pixels
 * read back from GL.
 */
#include "media/texture/dxt_compress.h"
#include "media/texture/inverted_mask.h"
#include "media/texture/texture.h"
#include "support/gl_window.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {
sf::Image Filled(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return image;
}

TEST(InvertedMask, BrightBecomesClearAndDarkBecomesOpaqueWhite)
{
    GlTestWindow gl;
    // In these cases each channel of the result is 255 minus the largest colour channel, and the
    // source alpha has no part in it: (10, 200, 30) with alpha 0 gives 255 - 200 = 55.
    const std::pair<sf::Color, sf::Color> cases[] = {
        {sf::Color::White, sf::Color(0, 0, 0, 0)},
        {sf::Color::Black, sf::Color(255, 255, 255, 255)},
        {sf::Color(10, 200, 30, 0), sf::Color(55, 55, 55, 55)},
    };
    for (const auto& [colour, expected] : cases) {
        Texture texture;
        ASSERT_TRUE(texture.loadFromImage(Filled(8, 4, colour)));
        MakeInvertedMask(&texture);
        const sf::Image result = texture.copyToImage();
        ASSERT_EQ(result.getSize(), sf::Vector2u(8, 4));
        EXPECT_EQ(result.getPixel(0, 0), expected);
        EXPECT_EQ(result.getPixel(7, 3), expected);
    }
    // Null is accepted; the test only needs the call to return.
    MakeInvertedMask(nullptr);
}

TEST(InvertedMask, CompressedTextureComesOutUncompressed)
{
    GlTestWindow gl;
    const sf::Image white = Filled(8, 8, sf::Color::White);
    // One byte a pixel: four 4x4 blocks with room for 16 bytes each make 64.
    std::vector<uint8_t> blocks(8 * 8);
    CompressImageDXT(blocks.data(), white.getPixelsPtr(), 8, 8);
    Texture texture;
    ASSERT_TRUE(texture.loadFromRawPixels(blocks.data(), 8, 8, true));
    ASSERT_TRUE(texture.isCompressed());
    MakeInvertedMask(&texture);
    EXPECT_FALSE(texture.isCompressed());
    EXPECT_EQ(texture.copyToImage().getPixel(3, 3), sf::Color(0, 0, 0, 0));
}
}  // namespace
