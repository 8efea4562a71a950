#pragma once
#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "media/texture/texture.h"

// Where the heads-up display draws its parts. Positions are fractions of the window's size
// (x times width, y times height). "HUD.dat" overrides what it names; GameResources sets the
// defaults below when it is built.
struct HudSettings {
    std::array<sf::Vector2f, 4> keyPositions{};  // indexed by key number 1 to 3; slot 0 unused
    sf::Vector2f healthPosition;
    sf::Vector2f armourPosition;
    sf::Vector2f ammoPosition;
    sf::Vector2f ammoIconPosition;
    sf::Vector2f magazinePosition;
    sf::Vector2f backgroundPosition;
    sf::Vector2f statusPosition;
    std::string statusAlignment = "left";  // "center" centres the status line on its point

    std::unique_ptr<Texture> backgroundTexture;
    std::array<sf::Vector2f, 4> foregroundPositions{};
    std::array<std::unique_ptr<Texture>, 4> foregroundTextures;
    bool backgroundStretch = false;  // scaled to the window instead of the interface scale
    bool foregroundStretch = false;
    float foregroundSpeed = 1.0f;  // foreground images per second
    bool armourHiddenAtZero = true;
    bool ammoExcludesMagazine = false;

    std::vector<std::string> texts;
    std::vector<sf::Vector2f> textPositions;
    std::vector<std::string> variableNames;  // script variables whose values are drawn
    std::vector<sf::Vector2f> variablePositions;
};
