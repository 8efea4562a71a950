#include "world/script_hud_layer.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "media/texture/inverted_mask.h"
#include "media/texture/texture.h"
#include "platform/gl/gl_scope.h"

namespace {

const sf::Color kBackground(0, 0, 255);
const sf::Color kRed(255, 0, 0);
const sf::Color kGreen(0, 255, 0);

std::unique_ptr<Texture> SolidTexture(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    auto texture = std::make_unique<Texture>();
    EXPECT_TRUE(texture->loadFromImage(image));
    return texture;
}

// A mask as the "hud mask" command makes it: black on the left half (cuts), white on the right.
std::unique_ptr<Texture> HalfBlackMask(unsigned width, unsigned height)
{
    sf::Image image;
    image.create(width, height, sf::Color::White);
    for (unsigned x = 0; x < width / 2; ++x)
        for (unsigned y = 0; y < height; ++y)
            image.setPixel(x, y, sf::Color::Black);
    auto texture = std::make_unique<Texture>();
    EXPECT_TRUE(texture->loadFromImage(image));
    MakeInvertedMask(texture.get());
    return texture;
}

// The "window" is a render texture of its own, read back after the layer was laid over it.
class ScriptHudLayerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.Ready()); }

    HudElement& Image(const std::string& name, std::unique_ptr<Texture> texture, float depth, float x, float y)
    {
        HudElement& element = images[name];
        element.texture = std::move(texture);
        element.layer = depth;
        element.x = x;
        element.y = y;
        element.autoscale = 3;  // "off": pixels as given
        return element;
    }
    HudElement& Mask(const std::string& name, std::unique_ptr<Texture> texture, float depth)
    {
        HudElement& element = masks[name];
        element.texture = std::move(texture);
        element.layer = depth;
        element.autoscale = 3;
        return element;
    }

    const sf::Image& Draw(unsigned width = 64, unsigned height = 32, HudScales scales = {})
    {
        sf::RenderTexture screen;
        EXPECT_TRUE(screen.create(width, height));
        screen.clear(kBackground);
        layer.Draw(screen, {images, masks, texts, font}, scales);
        screen.display();
        shot = screen.getTexture().copyToImage();
        return shot;
    }

    GlScope gl;
    ScriptHudLayer layer;
    std::unordered_map<std::string, HudElement> images;
    std::unordered_map<std::string, HudElement> masks;
    std::unordered_map<std::string, HudText> texts;
    const sf::Font* font = nullptr;
    sf::Image shot;
};

TEST_F(ScriptHudLayerTest, AMaskCutsWhereItIsDarkOnlyFromElementsOfExactlyItsDepth)
{
    Image("cut", SolidTexture(40, 20, kRed), 2.0f, 0.0f, 0.0f);
    Image("above", SolidTexture(10, 10, kGreen), 3.0f, 5.0f / 64, 5.0f / 32);  // under the mask's black half
    Mask("half", HalfBlackMask(40, 20), 2.0f);
    Draw();
    EXPECT_EQ(shot.getPixel(25, 10), kRed);  // the white half keeps the image
    EXPECT_EQ(shot.getPixel(39, 19), kRed);
    EXPECT_EQ(shot.getPixel(16, 10), kBackground);  // the black half cuts it away to the window
    EXPECT_EQ(shot.getPixel(8, 8), kGreen);         // depth 3 stays whole
    EXPECT_EQ(shot.getPixel(50, 10), kBackground);

    // 0.5 and 0.50001 are different depths: the all-black mask cuts only the first image.
    images.clear();
    masks.clear();
    Image("cut", SolidTexture(20, 20, kRed), 0.5f, 0.0f, 0.0f);
    Image("kept", SolidTexture(20, 20, kGreen), 0.50001f, 40.0f / 64, 0.0f);
    Mask("all", SolidTexture(64, 32, sf::Color::Black), 0.5f);
    MakeInvertedMask(masks["all"].texture.get());
    Draw();
    EXPECT_EQ(shot.getPixel(10, 10), kBackground);
    EXPECT_EQ(shot.getPixel(50, 10), kGreen);
}

TEST_F(ScriptHudLayerTest, DeeperElementsCoverShallowerOnesAndNothingDrawsWithoutElements)
{
    Draw();
    EXPECT_EQ(layer.width, 64u);  // the layer is made even when nothing is drawn
    EXPECT_EQ(shot.getPixel(10, 10), kBackground);

    Image("front", SolidTexture(20, 20, kGreen), 5.0f, 10.0f / 64, 0.0f);
    Image("back", SolidTexture(20, 20, kRed), 1.0f, 0.0f, 0.0f);
    Mask("elsewhere", HalfBlackMask(64, 32), 7.0f);  // no element of its depth: no effect
    Draw();
    EXPECT_EQ(shot.getPixel(5, 5), kRed);
    EXPECT_EQ(shot.getPixel(15, 5), kGreen);
    EXPECT_EQ(shot.getPixel(25, 5), kGreen);
}

TEST_F(ScriptHudLayerTest, LayerIsRemadeWhenTheWindowChangesSize)
{
    Image("corner", SolidTexture(4, 4, kRed), 0.0f, 0.9f, 0.9f);
    Draw(64, 32);
    const sf::RenderTexture* first = layer.texture.get();
    EXPECT_EQ(shot.getPixel(58, 29), kRed);
    Draw(64, 32);
    EXPECT_EQ(layer.texture.get(), first);  // kept while the size stays

    Draw(128, 96);
    EXPECT_EQ(layer.width, 128u);
    EXPECT_EQ(layer.height, 96u);
    EXPECT_EQ(layer.texture->getSize(), sf::Vector2u(128, 96));
    EXPECT_EQ(shot.getPixel(117, 87), kRed);  // beyond the old layer's size
}

TEST_F(ScriptHudLayerTest, AutoscaleWordsPickTheLayoutFactors)
{
    // A 2560 x 720 window: uiScaleX 2, uiScaleY 1.
    struct Case {
        int32_t autoscale;
        unsigned shownWidth;
        unsigned shownHeight;
    };
    for (const Case c : {Case{0, 20, 10}, Case{1, 20, 20}, Case{2, 10, 10}, Case{3, 10, 10}, Case{9, 10, 10}}) {
        images.clear();
        Image("box", SolidTexture(10, 10, kRed), 0.0f, 0.0f, 0.0f).autoscale = c.autoscale;
        Draw(2560, 720, {2.0f, 1.0f, 2.0f});
        EXPECT_EQ(shot.getPixel(c.shownWidth - 1, c.shownHeight - 1), kRed) << c.autoscale;
        EXPECT_EQ(shot.getPixel(c.shownWidth, 0), kBackground) << c.autoscale;
        EXPECT_EQ(shot.getPixel(0, c.shownHeight), kBackground) << c.autoscale;
    }
}

TEST_F(ScriptHudLayerTest, TextsDrawInTheirColourAndUnusableOnesDrawNothing)
{
    sf::Font loaded;
    ASSERT_TRUE(loaded.loadFromFile(STOREY_TEST_FONT));
    font = &loaded;
    const auto yellowPixels = [this] {
        int count = 0;
        for (unsigned x = 0; x < shot.getSize().x; ++x)
            for (unsigned y = 0; y < shot.getSize().y; ++y)
                count += shot.getPixel(x, y) == sf::Color::Yellow;
        return count;
    };

    HudText& text = texts["hello"];
    text.text = "HI";
    text.size = 24.0f;
    text.x = 0.1f;
    text.y = 0.0f;
    text.colour = sf::Color::Yellow;
    Draw(64, 32);
    EXPECT_GT(yellowPixels(), 20);

    // An empty text draws nothing, also with a mask of its depth; so do sizes that name no glyph size.
    Mask("cut", HalfBlackMask(64, 32), text.layer);
    for (const float size : {24.0f, 0.5f, -3.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        text.text = size == 24.0f ? "" : "HI";
        text.size = size;
        Draw(64, 32);
        EXPECT_EQ(yellowPixels(), 0) << size;
    }
}

}  // namespace
