#pragma once
// Word wrap of shown texts (messages, status lines, the visual-novel text box).
#include <vector>

#include <SFML/System/String.hpp>

namespace sf {
class Font;
}

// Splits at spaces with the quoting rules of Tokenize. When the text holds an "@" (the last one
// not preceded by a backslash counts) and a quoted part at least two words later, the words
// from the "@" word up to the word before the quoted one become one word (a speaker's name).
std::vector<sf::String> SplitWords(const sf::String& text);

// Re-flows the text so each line, drawn with the font at that size, is at most maxWidth
// pixels wide; a word wider than that stands alone on its line.
void WrapText(sf::String& text, int maxWidth, const sf::Font& font, unsigned characterSize);
