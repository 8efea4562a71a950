// The demo's levels look as their pictures are drawn: the wall ahead of Courtyard's start shows the
// brick texture's two colours, its floor the floor tiles' greys and the barrel its wood with the
// darker staves' lines, none of them washed out by the lights; Cellars' barrel keeps its wood too.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The level's view once the weapon is in hand and things have settled for a moment.
sf::Image LevelView(const std::string& level)
{
    if (!DemoCopyWithHarmlessEnemies("Data"))
        return {};
    return SettledLevelView("Data/", level, 1s);
}

// The share of the rectangle's pixels that pass the test.
template <typename Test>
float Share(const sf::Image& image, const sf::IntRect& area, Test test)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += test(image.getPixel(x, y)) ? 1 : 0;
    return static_cast<float>(count) / static_cast<float>(area.width * area.height);
}

// The share of the rectangle's pixels that show one of the colours under some light.
float ShareShowing(const sf::Image& image, const sf::IntRect& area, const std::vector<sf::Color>& colours)
{
    return Share(image, area, [&](sf::Color pixel) {
        return std::any_of(colours.begin(), colours.end(), [&](sf::Color c) { return ShowsUnderLight(pixel, c); });
    });
}

// The wood's light face and its dark lines both show, as two colours of one hue.
void ExpectWoodAndLines(const sf::Image& view, const sf::IntRect& barrel)
{
    const sf::Color wood(150, 100, 55), line(70, 45, 20);
    EXPECT_GT(ShareShowing(view, barrel, {wood}), 0.3f) << "the staves' wood";
    const auto [dark, light] = LuminanceRange(view, barrel, wood);
    EXPECT_GT(light, 1.6f * dark) << "the lines between the staves stand out of the wood";
    EXPECT_GT(ShareShowing(view, barrel, {line}), 0.02f) << "the lines between the staves";
}

}  // namespace

TEST(DemoLighting, CourtyardShowsItsWallFloorAndBarrelInTheirPicturesColours)
{
    ScopedWorkDir dir;
    const sf::Image view = LevelView("0");
    ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // The north wall ahead, left of the barrel and below its windows: its red bricks and its grey
    // mortar.
    const sf::IntRect wall(560, 378, 210, 60);
    EXPECT_GT(Share(view, wall, ShowsBrick), 0.4f) << "the bricks";
    EXPECT_GT(ShareShowing(view, wall, {{150, 145, 135}}), 0.05f) << "the mortar";
    // The floor between the start and the wall: the tiles' two greys and their grout.
    const sf::IntRect floor(580, 500, 180, 40);
    EXPECT_GT(ShareShowing(view, floor, {{120, 120, 110}, {150, 150, 140}, {70, 70, 60}}), 0.6f);
    // The barrel two cells ahead and one to the right fills about x 775 to 1055, y 205 to 525.
    ExpectWoodAndLines(view, {820, 280, 200, 160});
}
