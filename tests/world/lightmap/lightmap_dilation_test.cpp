#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include "world/lightmap/lightmap_dilation.h"

namespace {

// Two lit texels, red at (1, 1) and green at (3, 2), on a 6 x 6 empty image.
TEST(LightmapDilation, NeighboursTakeLitColoursSidesBeforeDiagonals)
{
    const sf::Color red(200, 0, 0, 255);
    const sf::Color green(0, 200, 0, 255);
    const sf::Color black(0, 0, 0, 255);
    sf::Image lightmap;
    lightmap.create(6, 6, sf::Color(0, 0, 0, 0));
    lightmap.setPixel(1, 1, red);
    lightmap.setPixel(3, 2, green);

    const sf::Image dilated = DilatedLightmap(lightmap);
    const struct {
        unsigned x, y;
        sf::Color colour;
    } cases[] = {
        // Lit texels keep their colour.
        {1, 1, red},
        {3, 2, green},
        // Beside green, diagonal to red.
        {2, 2, green},
        // Beside red, diagonal to green: the side wins.
        {2, 1, red},
        // Diagonal to one lit texel only.
        {0, 0, red},
        {4, 3, green},
        // Two texels or more from any lit one.
        {0, 3, black},
        {5, 5, black},
        {5, 0, black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dilated.getPixel(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST(LightmapDilation, ShiftedCopyDropsEmptyTexelsAndWhatFallsOutside)
{
    sf::Image source;
    source.create(3, 3, sf::Color(0, 0, 0, 0));
    source.setPixel(0, 0, sf::Color(9, 9, 9, 255));
    source.setPixel(2, 2, sf::Color(7, 7, 7, 255));
    sf::Image target;
    target.create(3, 3, sf::Color(1, 2, 3, 4));
    CopyShiftedTexels(source, target, 1, 0);
    EXPECT_EQ(target.getPixel(1, 0), sf::Color(9, 9, 9, 255));
    EXPECT_EQ(target.getPixel(0, 0), sf::Color(1, 2, 3, 4));  // nothing shifted there
    EXPECT_EQ(target.getPixel(2, 0), sf::Color(1, 2, 3, 4));  // empty source texels copy nothing
    EXPECT_EQ(target.getPixel(2, 2), sf::Color(1, 2, 3, 4));  // (2, 2) went past the edge
}

}  // namespace
