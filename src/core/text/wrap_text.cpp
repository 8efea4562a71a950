#include "core/text/wrap_text.h"

#include "core/text/raster_size.h"
#include "core/text/word_scanner.h"

#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

namespace {

using Utf32 = std::basic_string<sf::Uint32>;

}  // namespace

std::vector<sf::String> SplitWords(const sf::String& text)
{
    struct Sink {
        std::vector<Utf32> words{1};
        int joinStart = -1;  // word of the last "@" not preceded by a backslash
        int joinEnd = -1;    // word being built when the first quoted character is met

        int Current() const { return static_cast<int>(words.size()) - 1; }
        void See(sf::Uint32 c, sf::Uint32 previous, bool inQuotes)
        {
            if (c == '@')
                joinStart = previous == '\\' ? -1 : Current();
            if (inQuotes && joinEnd < 0)
                joinEnd = Current();
        }
        void Append(sf::Uint32 c) { words.back().push_back(c); }
        bool EndWord()
        {
            words.emplace_back();
            return true;
        }
        bool QuoteLast()
        {
            if (words.back().empty())
                return false;
            words.back().back() = '"';
            return true;
        }
    } sink;

    const Utf32 chars = text.toUtf32();
    ScanWords(std::basic_string_view<sf::Uint32>(chars), sf::Uint32(' '), sink);

    std::vector<Utf32>& words = sink.words;
    if (sink.joinStart >= 0 && sink.joinEnd >= sink.joinStart + 2) {
        Utf32 joined = words[sink.joinStart];
        for (int i = sink.joinStart + 1; i < sink.joinEnd; ++i)
            joined += Utf32(1, ' ') + words[i];
        words.erase(words.begin() + sink.joinStart, words.begin() + sink.joinEnd);
        words.insert(words.begin() + sink.joinStart, joined);
    }
    return std::vector<sf::String>(words.begin(), words.end());
}

void WrapText(sf::String& text, int maxWidth, const sf::Font& font, unsigned characterSize)
{
    const std::vector<sf::String> words = SplitWords(text);
    sf::Text measure("", font, characterSize);
    // Only the line being filled is measured: measuring the whole text for every word made long
    // texts cost the square of their length, and one over-wide word broke every line after it.
    sf::String line = words.front();
    text = line;
    for (std::size_t i = 1; i < words.size(); ++i) {
        measure.setString(line + " " + words[i]);
        const RasterSizedText sized(measure);
        const bool fits = static_cast<int>(measure.getGlobalBounds().width) <= maxWidth;
        text += (fits ? " " : "\n") + words[i];
        line = fits ? line + " " + words[i] : words[i];
    }
}
