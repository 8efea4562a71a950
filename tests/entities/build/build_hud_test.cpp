// Build mode's texts over the heads-up display, read back from a 1280 x 720 picture.
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <string>

#include "build_mode_fixture.h"
#include "world/hud_drawing.h"
#include "world/map.h"

namespace {

const sf::Color kBackground(40, 40, 40);

bool Red(sf::Color c)
{
    return c.r > 150 && c.g < 100 && c.b < 100;
}

bool Bright(sf::Color c)
{
    return c.r > 150 && c.g > 150 && c.b > 150;
}

class BuildHudTest : public BuildModeTest {
protected:
    sf::Image Shot(sf::Vector2u size = {1280, 720}, const HudScales& scales = {1.0f, 1.0f, 1.0f})
    {
        sf::RenderTexture screen;
        EXPECT_TRUE(screen.create(size.x, size.y));
        screen.clear(kBackground);
        DrawHeadsUpDisplay(screen, *world.map, scales);
        screen.display();
        return screen.getTexture().copyToImage();
    }
    // A white text of the HUD font at size 14, alone.
    sf::Image TextAlone(const std::string& string, sf::Vector2f at)
    {
        sf::RenderTexture screen;
        EXPECT_TRUE(screen.create(1280, 720));
        screen.clear(kBackground);
        sf::Text text(string, *store->hudFont, 14);
        text.setPosition(at);
        screen.draw(text);
        screen.display();
        return screen.getTexture().copyToImage();
    }
};

// Whether the two pictures agree on the rectangle, the second read `shift` rows lower.
bool SameArea(const sf::Image& a, const sf::Image& b, sf::IntRect area, int shift = 0)
{
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y + shift))
                return false;
    return true;
}

int CountIn(const sf::Image& image, sf::IntRect area, bool (*test)(sf::Color))
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += test(image.getPixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(BuildHudTest, SnapAndHeightOffsetStandAtTheTopOfTheScreensMiddle)
{
    const sf::IntRect status(600, 0, 340, 60);
    EXPECT_TRUE(SameArea(Shot(), TextAlone("SNAP: 4\nOFFSET: 0", {640.0f, 0.0f}), status));
    build().grid = 32;
    build().heightOffset = -2;
    EXPECT_TRUE(SameArea(Shot(), TextAlone("SNAP: 32\nOFFSET: -2", {640.0f, 0.0f}), status));
}

TEST_F(BuildHudTest, TheListMovesUpOneLinePerSelectedItemSoTheSelectedNameIsOnTop)
{
    const int spacing = build().lineSpacing;
    const sf::Image first = Shot();
    Tap(sf::Keyboard::G);
    const sf::Image second = Shot();
    // Inside the frame of the top line, clear of its edges.
    const sf::IntRect topLine(3, 3, 20, spacing - 5);
    ASSERT_GT(CountIn(second, topLine, Bright), 0);
    EXPECT_TRUE(SameArea(second, first, topLine, spacing));  // "Urn" came up one line
    EXPECT_FALSE(SameArea(second, first, topLine));
    const sf::IntRect belowFrame(0, spacing + 3, 400, 2 * spacing);
    EXPECT_GT(CountIn(first, belowFrame, Bright), 0);
    EXPECT_EQ(CountIn(second, belowFrame, Bright), 0);
}

TEST_F(BuildHudTest, TheEditedValuesLineIsRedAndNoOtherIs)
{
    for (int32_t mode : {0, 4, 8}) {
        SCOPED_TRACE(mode);
        build().editMode = mode;
        const sf::Image shot = Shot();
        const int top = 80 * (mode / 3) + 20 * (mode % 3 + 1);
        EXPECT_GT(CountIn(shot, {970, top, 200, 20}, Red), 10);
        EXPECT_EQ(CountIn(shot, {0, 0, 1280, 720}, Red), CountIn(shot, {970, top, 200, 20}, Red));
        EXPECT_GT(CountIn(shot, {960, 0, 320, 240}, Bright), 100);  // the other lines in white
    }
}

// In a 640 x 360 window the values stand where the half-sized layout puts them, inside the window.
TEST_F(BuildHudTest, TheTextsScaleWithTheWindowAsTheRestOfTheDisplay)
{
    build().editMode = 4;  // "Y: " of the rotation, at (970, 120) of the layout
    const sf::Image shot = Shot({640, 360}, {0.5f, 0.5f, 0.5f});
    const sf::IntRect edited(480, 56, 120, 16);
    EXPECT_GT(CountIn(shot, edited, Red), 3);
    EXPECT_EQ(CountIn(shot, {0, 0, 640, 360}, Red), CountIn(shot, edited, Red));
    EXPECT_GT(CountIn(shot, {320, 0, 100, 30}, Bright), 10) << "the snap and offset at (640, 0) of the layout";
}

TEST_F(BuildHudTest, SwitchedOffItDrawsNothing)
{
    SwitchBuildMode(player());
    const sf::Image shot = Shot();
    EXPECT_EQ(CountIn(shot, {0, 0, 1280, 720}, [](sf::Color c) { return c != kBackground; }), 0);
}

}  // namespace
