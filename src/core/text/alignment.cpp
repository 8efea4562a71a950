/*
 * Turns a keyword or a number into a scaled screen coordinate, one axis at a time, from the
 * picture's pixel size and the 1280 x 720 screen.
 */
#include "core/text/alignment.h"

#include <SFML/Graphics/Texture.hpp>

namespace {

// One axis: the keywords for its start, middle and end, and the screen length in pixels.
float PlaceOnAxis(const std::string& text, const char* startWord, const char* endWord, int screen, int image,
                  float scale)
{
    if (text == startWord)
        return 0.0f;
    // Both halves are integer divisions: a 301-pixel picture on 1280 gives 640 - 150 = 490, then
    // times the scale.
    if (text == "center")
        return static_cast<float>(screen / 2 - image / 2) * scale;
    // A picture larger than the screen gives a negative position, so its far edge still lines up.
    if (text == endWord)
        return static_cast<float>(screen - image) * scale;
    return static_cast<float>(std::stoi(text)) * scale;
}

}  // namespace

sf::Vector2f ParseAlignment(const sf::Texture& image, const std::string& horizontal, const std::string& vertical,
                            float scaleX, float scaleY)
{
    const sf::Vector2u size = image.getSize();
    return {PlaceOnAxis(horizontal, "left", "right", 1280, static_cast<int>(size.x), scaleX),
            PlaceOnAxis(vertical, "top", "bottom", 720, static_cast<int>(size.y), scaleY)};
}
