/*
 * Caps a text's character size while the object lives, enlarging its scale to match, and restores
 * the text on destruction.
 */
#include "core/text/raster_size.h"

#include <algorithm>

#include "core/text/bounded_font.h"

RasterSizedText::RasterSizedText(sf::Text& text)
    : text(text), size(text.getCharacterSize()), scale(text.getScale()), origin(text.getOrigin())
{
    const unsigned raster = std::min(size, kLargestRasterSize);
    if (raster != size) {
        const float grow = static_cast<float>(size) / static_cast<float>(raster);
        text.setCharacterSize(raster);
        text.setScale(scale * grow);
        // The origin is in unscaled units: at grow 2 the scale doubles, so the origin halves to
        // stay on the same point.
        text.setOrigin(origin / grow);
    }
    if (BoundedFont* font = BoundedFont::Of(text.getFont()))
        font->Use(raster);
}

RasterSizedText::~RasterSizedText()
{
    // An unchanged size means nothing was capped.
    if (text.getCharacterSize() == size)
        return;
    text.setCharacterSize(size);
    text.setScale(scale);
    text.setOrigin(origin);
}
