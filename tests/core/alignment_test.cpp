/*
 * Checks how ParseAlignment turns keywords or numbers into a picture's position on a 1280 by 720
 * layout, scaled per axis. A larger picture gets a negative centre: (1280 - 1920) / 2 = -320.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <SFML/Graphics/Texture.hpp>

#include "core/text/alignment.h"

namespace {

sf::Texture Picture(unsigned width, unsigned height)
{
    sf::Texture texture;
    EXPECT_TRUE(texture.create(width, height));
    return texture;
}

TEST(ParseAlignment, KeywordsAndNumbers)
{
    const sf::Texture big = Picture(1920, 1080);
    EXPECT_EQ(ParseAlignment(big, "center", "center", 1.0f, 1.0f), sf::Vector2f(-320.0f, -180.0f));
    EXPECT_EQ(ParseAlignment(big, "left", "top", 2.5f, 3.0f), sf::Vector2f(0.0f, 0.0f));

    const sf::Texture odd = Picture(101, 51);
    // Halves of odd sizes are cut to whole pixels: 101 gives 50, so x is 590 * 2 = 1180.
    EXPECT_EQ(ParseAlignment(odd, "center", "center", 2.0f, 0.5f), sf::Vector2f((640 - 50) * 2.0f, (360 - 25) * 0.5f));
    EXPECT_EQ(ParseAlignment(odd, "right", "bottom", 1.5f, 1.0f), sf::Vector2f((1280 - 101) * 1.5f, 720 - 51));
    // A leading blank and trailing letters are tolerated.
    EXPECT_EQ(ParseAlignment(odd, "100", " -50px", 1.5f, 2.0f), sf::Vector2f(150.0f, -100.0f));
}

TEST(ParseAlignment, WordsThatAreNoNumberThrowForTheScriptEngineToReport)
{
    const sf::Texture picture = Picture(4, 4);
    EXPECT_THROW(ParseAlignment(picture, "Center", "top", 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(ParseAlignment(picture, "left", "99999999999", 1.0f, 1.0f), std::out_of_range);
}

}  // namespace
