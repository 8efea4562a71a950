#include "core/text/wrap_text.h"

#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

namespace {

using Utf32 = std::basic_string<sf::Uint32>;

} // namespace

std::vector<sf::String> SplitWords(const sf::String& text)
{
    const Utf32 chars = text.toUtf32();
    std::vector<Utf32> words(1);
    bool inQuotes = false;
    int joinStart = -1;
    int joinEnd = -1;

    for (std::size_t i = 0; i < chars.size(); ++i) {
        const sf::Uint32 c = chars[i];
        const sf::Uint32 previous = i > 0 ? chars[i - 1] : 0;
        const int wordNumber = static_cast<int>(words.size()) - 1;
        Utf32& word = words.back();
        if (c == '@')
            joinStart = previous == '\\' ? -1 : wordNumber;
        if (inQuotes && joinEnd < 0)
            joinEnd = wordNumber;

        if (!inQuotes) {
            if (c == '\\')
                continue;
            if (c == '"') {
                inQuotes = true;
                continue;
            }
            if (c == ' ') {
                words.emplace_back();
                continue;
            }
        } else if (c == '"') {
            if (previous == '\\' && !word.empty())
                word.back() = '"';
            else
                inQuotes = false;
            continue;
        }
        word.push_back(c == '#' ? sf::Uint32('\n') : c);
    }

    if (joinStart >= 0 && joinEnd >= joinStart + 2) {
        Utf32 joined = words[joinStart];
        for (int i = joinStart + 1; i < joinEnd; ++i)
            joined += Utf32(1, ' ') + words[i];
        words.erase(words.begin() + joinStart, words.begin() + joinEnd);
        words.insert(words.begin() + joinStart, joined);
    }

    return std::vector<sf::String>(words.begin(), words.end());
}

void WrapText(sf::String& text, int maxWidth, const sf::Font& font, unsigned characterSize)
{
    const std::vector<sf::String> words = SplitWords(text);
    sf::Text measure("", font, characterSize);
    text = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        measure.setString(text + " " + words[i]);
        const bool fits = static_cast<int>(measure.getLocalBounds().width) <= maxWidth;
        text += (fits ? " " : "\n") + words[i];
    }
}
