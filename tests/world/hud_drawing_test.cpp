#include "world/hud_drawing.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

const sf::Color kBackground(40, 40, 40);

// Text edges blend, so a text pixel counts as white when every channel is near full.
bool Bright(sf::Color colour)
{
    return colour.r > 200 && colour.g > 200 && colour.b > 200;
}

sf::Color DigitColour(int digit)
{
    return {static_cast<sf::Uint8>(10 + 20 * digit), 200, 100};
}

std::unique_ptr<Texture> FromImage(const sf::Image& image)
{
    auto texture = std::make_unique<Texture>();
    EXPECT_TRUE(texture->loadFromImage(image));
    return texture;
}

std::unique_ptr<Texture> Solid(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return FromImage(image);
}

// Eleven 16 x 24 cells, each digit in a colour of its own.
std::unique_ptr<Texture> DigitStrip()
{
    sf::Image image;
    image.create(176, 24);
    for (unsigned x = 0; x < 176; ++x)
        for (unsigned y = 0; y < 24; ++y)
            image.setPixel(x, y, DigitColour(static_cast<int>(x / 16)));
    return FromImage(image);
}

// A level over an asset store without content, drawn into a 640 x 360 "window" (every scale 0.5).
class HudDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(font.loadFromFile(STOREY_TEST_FONT));
        settings.width = 640.0f;
        settings.height = 360.0f;
        store.Open(settings);
        store->hudText.setFont(font);
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    }
    void TearDown() override
    {
        map.reset();
        store.Close();
        FpsCounter = {};
    }

    sf::Image Shot()
    {
        sf::RenderTexture screen;
        EXPECT_TRUE(screen.create(640, 360));
        screen.clear(kBackground);
        DrawHeadsUpDisplay(screen, *map, {0.5f, 0.5f, 0.5f});
        screen.display();
        return screen.getTexture().copyToImage();
    }

    // A layout text as the display draws it: black, then white 2 pixels down and right.
    sf::Image ShadowedText(const sf::String& string, sf::Vector2f point)
    {
        sf::RenderTexture screen;
        EXPECT_TRUE(screen.create(640, 360));
        screen.clear(kBackground);
        sf::Text text(string, font, store->hudText.getCharacterSize());
        text.setScale(0.5f, 0.5f);
        text.setFillColor(sf::Color::Black);
        text.setPosition(point);
        screen.draw(text);
        text.setFillColor(sf::Color::White);
        text.setPosition(point.x + 2.0f, point.y + 2.0f);
        screen.draw(text);
        screen.display();
        return screen.getTexture().copyToImage();
    }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    CollisionWorld world;
    std::unique_ptr<Map> map;
    sf::Font font;
};

TEST_F(HudDrawingTest, DrawsNumbersCrosshairTextsAutomapFrameRateAndLastTheScriptLayer)
{
    store->numbers = DigitStrip();
    store->crosshair = Solid(8, 8, sf::Color::Red);
    store->hud.healthPosition = {0.0125f, 0.65f};
    store->hud.variableNames = {"map.missing"};
    store->hud.variablePositions = {{0.5f, 0.75f}};
    Player& player = *map->player;
    player.health = 42;
    // A slot whose weapon has no definition: numbers, no weapon image.
    player.currentWeapon = 3;
    player.weapons[3].ammo = 7;
    map->automapVisible = true;
    sf::Image automap;
    automap.create(64, 64, sf::Color(100, 50, 0));
    map->automapTexture.update(automap);
    player.position = {640.0f, 0.0f, 640.0f};  // cell (10, 10)
    settings.drawfps = true;
    store->cutsceneFont = std::make_unique<BoundedFont>();
    ASSERT_TRUE(store->cutsceneFont->loadFromFile(STOREY_TEST_FONT));
    FpsCounter.value = 88;
    HudElement& script = store->hudImages["centre"];
    script.texture = Solid(4, 4, sf::Color::Blue);
    script.x = 0.5f;
    script.y = 0.5f;
    script.autoscale = 3;

    const sf::Image shot = Shot();
    // Health 42 from (8, 234): the 4 at 8 + 35, the 2 at 8 + 65, each cell 36 pixels wide.
    EXPECT_EQ(shot.getPixel(60, 245), DigitColour(4));
    EXPECT_EQ(shot.getPixel(95, 245), DigitColour(2));
    EXPECT_EQ(shot.getPixel(75, 245), DigitColour(4));  // the left digit covers the overlap
    // Ammunition 7 at 512 + 60.
    EXPECT_EQ(shot.getPixel(580, 320), DigitColour(7));
    // The crosshair centred at half size, the script image drawn over it.
    EXPECT_EQ(shot.getPixel(318, 178), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(317, 177), kBackground);
    EXPECT_EQ(shot.getPixel(321, 181), sf::Color::Blue);
    // The automap at 3 pixels a cell from (25, 25), the player's cell green.
    EXPECT_EQ(shot.getPixel(200, 200), sf::Color(100, 50, 0));
    EXPECT_EQ(shot.getPixel(56, 56), sf::Color::Green);
    // The frame rate top left, white.
    int white = 0;
    for (unsigned x = 0; x < 24; ++x)
        for (unsigned y = 0; y < 24; ++y)
            white += Bright(shot.getPixel(x, y));
    EXPECT_GT(white, 10);

    // A variable that does not exist shows "0".
    const sf::Image zero = ShadowedText("0", {320.0f, 270.0f});
    for (unsigned x = 310; x < 360; ++x)
        for (unsigned y = 262; y < 300; ++y)
            ASSERT_EQ(shot.getPixel(x, y), zero.getPixel(x, y)) << x << ", " << y;
}

TEST_F(HudDrawingTest, StatusLineIsShadowedAndCentredOnlyForCenter)
{
    map->statusText = "Door locked";
    store->hud.statusPosition = {0.5f, 0.1f};
    store->hud.statusAlignment = "right";  // any word but "center" starts the text at the point
    const sf::Image left = Shot();
    const sf::Image expected = ShadowedText("Door locked", {320.0f, 36.0f});
    for (unsigned x = 0; x < 640; x += 2)
        for (unsigned y = 30; y < 60; ++y)
            ASSERT_EQ(left.getPixel(x, y), expected.getPixel(x, y)) << x << ", " << y;

    store->hud.statusAlignment = "center";
    const sf::Image centred = Shot();
    unsigned first = 640;
    unsigned last = 0;
    for (unsigned x = 0; x < 640; ++x)
        for (unsigned y = 30; y < 60; ++y)
            if (Bright(centred.getPixel(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2.0, 322.0, 3.0);
}

}  // namespace
