#pragma once
// Texts of any character size drawn from glyphs rasterised at most at kLargestRasterSize: a glyph
// page at a size in the thousands takes hundreds of megabytes, and a glyph scaled up from this
// size still looks sharp enough.
#include <SFML/Graphics/Text.hpp>

inline constexpr unsigned kLargestRasterSize = 128;

// While it lives, a text above kLargestRasterSize has that character size and a scale and origin
// that make up the rest, so it draws and measures (getGlobalBounds) the same size on screen; the
// text's font (a BoundedFont) is told of the size. Afterwards the text is as it was.
class RasterSizedText {
public:
    explicit RasterSizedText(sf::Text& text);
    ~RasterSizedText();
    RasterSizedText(const RasterSizedText&) = delete;
    RasterSizedText& operator=(const RasterSizedText&) = delete;

private:
    sf::Text& text;
    unsigned size;
    sf::Vector2f scale;
    sf::Vector2f origin;
};
