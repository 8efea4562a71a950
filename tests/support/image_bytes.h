#pragma once
// Encoded picture files made in memory for tests.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <string>

// The bytes of image saved in the format its extension names (".png", ".tga", ...).
// SFML 2.5 can only encode to a file: the file is private to this process and call,
// so tests running side by side never read each other's pictures.
std::string EncodedImageBytes(const sf::Image& image, const std::string& extension = ".png");

// PNG bytes of a width x height picture of one colour.
std::string PngBytes(unsigned width, unsigned height, sf::Color colour = sf::Color(200, 100, 50));
