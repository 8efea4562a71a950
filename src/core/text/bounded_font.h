#pragma once
// A font whose glyph pages stay within bounds. A font keeps a page of glyphs for every character
// size it has drawn at, for as long as it lives, so a script asking for a new size every frame
// would grow it without end. This one drops all its pages (the next draws make them again) when a
// size beyond kMaxPageSizes is asked for or its pages hold more than kPageBytesBudget.
#include <cstddef>
#include <vector>

#include <SFML/Graphics/Font.hpp>

class BoundedFont : public sf::Font {
public:
    static constexpr std::size_t kMaxPageSizes = 24;
    static constexpr std::size_t kPageBytesBudget = std::size_t{64} << 20;

    BoundedFont();
    ~BoundedFont();
    BoundedFont(const BoundedFont&) = delete;
    BoundedFont& operator=(const BoundedFont&) = delete;

    // Once the font has loaded (before it draws): keeps the page-less copy its pages drop back to.
    void KeepLoaded();
    // Before the font draws or measures at this character size.
    void Use(unsigned characterSize);
    // The bytes held by the pages of the sizes used since the last drop.
    std::size_t PageBytes() const;

    // The bounded font behind a text's font, or null for a plain sf::Font.
    static BoundedFont* Of(const sf::Font* font);

private:
    void DropPages();

    sf::Font loaded;
    std::vector<unsigned> sizes;
    bool kept = false;
};
