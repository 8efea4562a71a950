// Texts of any size draw and measure as their size asks while the glyphs a font keeps stay within
// bounds: above the largest raster size the scale makes up the rest, and a bounded font drops its
// pages when many sizes were used.
#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>

#include "core/text/bounded_font.h"
#include "core/text/raster_size.h"
#include "core/text/wrap_text.h"

namespace {

// The box of the pixels the text inked on a black target.
struct Ink {
    // The edges are pixel positions inside the box: a single inked pixel has left equal to right
    // and top equal to bottom.
    int left, top, right, bottom;
};

// Returns nothing when no pixel is bright enough, so callers must check before they use the box.
std::optional<Ink> InkOf(const sf::Image& image)
{
    std::optional<Ink> ink;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            // The text is white on black, so the red channel alone tells how bright a pixel is.
            // Faint edge pixels below half brightness do not count as ink.
            if (image.getPixel(x, y).r < 128)
                continue;
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            // The box starts from the first inked pixel. Starting from zeros instead would pin
            // left and top to 0, whatever was drawn.
            if (!ink)
                ink = Ink{px, py, px, py};
            ink = Ink{std::min(ink->left, px), std::min(ink->top, py), std::max(ink->right, px),
                      std::max(ink->bottom, py)};
        }
    return ink;
}

// Draws the text on a 1024 x 512 black target and returns the picture, or an empty image if the
// target cannot be made. The text keeps the white colour and the position 8, 8 afterwards.
sf::Image Shot(sf::Text& text, bool sized)
{
    sf::RenderTexture target;
    if (!target.create(1024, 512))
        return {};
    target.clear(sf::Color::Black);
    text.setFillColor(sf::Color::White);
    text.setPosition(8.0f, 8.0f);
    if (sized) {
        // Lives only for this block: the text has its raster size and matching scale while it is
        // drawn and gets its own values back at the closing brace.
        const RasterSizedText raster(text);
        target.draw(text);
    } else {
        target.draw(text);
    }
    // Finishes the drawing; the texture must not be read before this.
    target.display();
    return target.getTexture().copyToImage();
}

std::optional<Ink> Drawn(sf::Text& text, bool sized)
{
    return InkOf(Shot(text, sized));
}

class TextRasterSize : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.loadFromFile(STOREY_TEST_FONT)); }
    sf::Font font;
};

TEST_F(TextRasterSize, EverySizeDrawsAndMeasuresAsAskedFromGlyphsOfAtMostTheLargestRasterSize)
{
    // The flags say which comparisons a size allows. At 2048 the text can still be laid out for
    // its width but is not drawn, and at 4000000000 it is not even laid out.
    struct Case {
        unsigned size;
        bool drawn;     // small enough to draw at its own size on the target
        bool measured;  // small enough to lay out at its own size
    };
    const Case cases[] = {
        {1, true, true},     {kLargestRasterSize, true, true}, {kLargestRasterSize + 1, true, true}, {300, true, true},
        {2048, false, true}, {4000000000u, false, false}};
    // Known width at the largest raster size, from which the width of a size too big to lay out is
    // worked out.
    const float atLargest = sf::Text("Hi you", font, kLargestRasterSize).getLocalBounds().width;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        sf::Text text("Hi you", font, c.size);
        // Uneven scale and an origin off zero, so that putting the old values back can be told
        // from a reset to the defaults.
        text.setScale(1.5f, 0.5f);
        text.setOrigin(4.0f, 2.0f);
        {
            const RasterSizedText raster(text);
            EXPECT_EQ(text.getCharacterSize(), std::min(c.size, kLargestRasterSize));
            const float width = text.getGlobalBounds().width;
            if (c.measured) {
                // The measured bounds include the horizontal scale, hence the factor 1.5. The
                // tolerance, 2 percent and 1.5 pixels, leaves room for glyph measures that do not
                // grow exactly with the size.
                const float asked = sf::Text("Hi you", font, c.size).getLocalBounds().width * 1.5f;
                EXPECT_NEAR(width, asked, 0.02f * asked + 1.5f);
            } else {
                // The width must grow in step with the size: a text at twice the largest raster
                // size would have twice the width of atLargest, times the scale of 1.5.
                EXPECT_FLOAT_EQ(width, atLargest * 1.5f * static_cast<float>(c.size) / kLargestRasterSize);
            }
        }
        EXPECT_EQ(text.getCharacterSize(), c.size) << "put back";
        EXPECT_EQ(text.getScale(), sf::Vector2f(1.5f, 0.5f));
        EXPECT_EQ(text.getOrigin(), sf::Vector2f(4.0f, 2.0f));
        if (!c.drawn)
            continue;
        text.setScale(1.0f, 1.0f);
        text.setOrigin(0.0f, 0.0f);
        const std::optional<Ink> asked = Drawn(text, false);
        const std::optional<Ink> sized = Drawn(text, true);
        // A tiny text may leave no pixel bright enough. Then neither way of drawing may ink
        // anything, and there are no edges to compare.
        ASSERT_EQ(asked.has_value(), sized.has_value());
        if (!asked)
            continue;
        // Up to the largest raster size the edges must agree to the pixel. Above it the glyphs are
        // enlarged, so the slack grows with the size: 300 would allow 1 + 300 / 50 = 7 pixels.
        const int slack = c.size <= kLargestRasterSize ? 0 : 1 + static_cast<int>(c.size) / 50;
        EXPECT_NEAR(sized->left, asked->left, slack);
        EXPECT_NEAR(sized->top, asked->top, slack);
        EXPECT_NEAR(sized->right, asked->right, slack);
        EXPECT_NEAR(sized->bottom, asked->bottom, slack);
    }
}

TEST_F(TextRasterSize, WrapBreaksALargeTextWhereItsDrawnWidthPassesTheLimit)
{
    for (const unsigned size : {kLargestRasterSize, 2048u}) {
        SCOPED_TRACE(size);
        // Halfway between the widths of two and three words, as the text is laid out at its size.
        const float two = sf::Text("ab ab", font, size).getLocalBounds().width;
        const float three = sf::Text("ab ab ab", font, size).getLocalBounds().width;
        const int limit = static_cast<int>((two + three) / 2.0f);
        sf::String text = "ab ab ab";
        WrapText(text, limit, font, size);
        EXPECT_EQ(text.toAnsiString(), "ab ab\nab");
    }
}

TEST(BoundedFont, DropsItsPagesPastTheBudgetAndDrawsTheSameAfterwards)
{
    BoundedFont bounded;
    ASSERT_TRUE(bounded.loadFromFile(STOREY_TEST_FONT));
    bounded.KeepLoaded();
    sf::Font plain;
    ASSERT_TRUE(plain.loadFromFile(STOREY_TEST_FONT));
    // Of tells from a plain font pointer whether a BoundedFont is behind it, and answers nullptr
    // for an ordinary font.
    EXPECT_EQ(BoundedFont::Of(&bounded), &bounded);
    EXPECT_EQ(BoundedFont::Of(&plain), nullptr);

    const sf::String words = "The quick brown fox jumps over the lazy dog 0123456789";
    sf::Text first(words, bounded, 40);
    const sf::Image before = Shot(first, true);
    ASSERT_TRUE(InkOf(before));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    std::size_t plainBytes = 0;
    // Goes up by 1 as far as 200 and then by 50 to 400, so that many sizes each ask for glyphs of
    // their own.
    for (unsigned size = 10; size <= 400; size += size < 200 ? 1 : 50) {
        SCOPED_TRACE(size);
        sf::Text text(words, bounded, size);
        {
            const RasterSizedText raster(text);
            target.draw(text);
        }
        const sf::Vector2u page = bounded.getTexture(std::min(size, kLargestRasterSize)).getSize();
        // The budget may be passed by one page at most, the one for the size just drawn. A page
        // takes four bytes a pixel.
        EXPECT_LE(bounded.PageBytes(), BoundedFont::kPageBytesBudget + std::size_t{page.x} * page.y * 4);
        // The ordinary font gets the same words at the same raster sizes and keeps its pages,
        // which gives the total to compare with.
        sf::Text unbounded(words, plain, std::min(size, kLargestRasterSize));
        target.draw(unbounded);
    }
    for (unsigned size = 10; size <= kLargestRasterSize; ++size) {
        const sf::Vector2u page = plain.getTexture(size).getSize();
        plainBytes += std::size_t{page.x} * page.y * 4;
    }
    EXPECT_LT(bounded.PageBytes(), plainBytes) << "no page was dropped";

    // The first text's glyphs were laid out on pages dropped since: it lays them out again.
    const sf::Image after = Shot(first, true);
    ASSERT_EQ(after.getSize(), before.getSize());
    // Four bytes a pixel are compared one by one, so even a slight change in shade after the pages
    // were dropped would fail.
    EXPECT_TRUE(std::equal(before.getPixelsPtr(), before.getPixelsPtr() + before.getSize().x * before.getSize().y * 4,
                           after.getPixelsPtr()));

    std::optional<BoundedFont> gone(std::in_place);
    // The optional lets the font end while its address is kept. Of has to answer from the address
    // alone, since there is no font left to look into.
    const sf::Font* address = &*gone;
    gone.reset();
    EXPECT_EQ(BoundedFont::Of(address), nullptr);
}

}  // namespace
