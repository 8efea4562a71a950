#include "core/text/bounded_font.h"

#include <algorithm>

#include <SFML/Graphics/Texture.hpp>

namespace {
// Fonts are made, drawn and deleted on the main thread only.
std::vector<BoundedFont*>& LiveFonts()
{
    static std::vector<BoundedFont*> fonts;
    return fonts;
}
}  // namespace

BoundedFont::BoundedFont()
{
    LiveFonts().push_back(this);
}

BoundedFont::~BoundedFont()
{
    std::erase(LiveFonts(), this);
}

void BoundedFont::KeepLoaded()
{
    loaded = static_cast<const sf::Font&>(*this);
    sizes.clear();
    kept = true;
}

void BoundedFont::Use(unsigned characterSize)
{
    if (!kept)
        return;
    const bool known = std::find(sizes.begin(), sizes.end(), characterSize) != sizes.end();
    if ((!known && sizes.size() >= kMaxPageSizes) || PageBytes() > kPageBytesBudget)
        DropPages();
    if (std::find(sizes.begin(), sizes.end(), characterSize) == sizes.end())
        sizes.push_back(characterSize);
}

std::size_t BoundedFont::PageBytes() const
{
    std::size_t bytes = 0;
    for (const unsigned size : sizes) {
        const sf::Vector2u page = getTexture(size).getSize();
        bytes += std::size_t{page.x} * page.y * 4;
    }
    return bytes;
}

BoundedFont* BoundedFont::Of(const sf::Font* font)
{
    for (BoundedFont* live : LiveFonts())
        if (static_cast<const sf::Font*>(live) == font)
            return live;
    return nullptr;
}

void BoundedFont::DropPages()
{
    // The copy shares the loaded face and has no pages; the font keeps its address, so the texts
    // pointing at it stay valid and lay their glyphs out again from the new pages.
    static_cast<sf::Font&>(*this) = loaded;
    sizes.clear();
}
