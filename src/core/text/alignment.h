#pragma once
// Placing a picture on the 1280 x 720 virtual screen of the visual-novel mode.
#include <string>

#include <SFML/System/Vector2.hpp>

namespace sf {
class Texture;
}

// Horizontal "left", "center", "right", vertical "top", "center", "bottom" (exact case), or a
// whole number scaled by the axis's scale. Text that is neither throws std::invalid_argument
// (std::out_of_range for a number beyond 32 bits), which the script engine reports.
sf::Vector2f ParseAlignment(const sf::Texture& image, const std::string& horizontal, const std::string& vertical,
                            float scaleX, float scaleY);
