// The window and fog options the renderer keeps a copy of.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>

struct WindowSettings {
    sf::Color fogColour{0, 0, 0, 255};  // also every frame's clear colour
    int32_t fogStart = 500;
    int32_t fogEnd = 1000;
    uint8_t vsync = 0;
    int32_t frameLimit = 0;  // frames per second, 0 for none
    uint8_t fullscreen = 0;
    float renderScale = 1.0f;
    uint8_t perPixelLighting = 0;
};
