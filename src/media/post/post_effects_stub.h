// Least post-effect chain the renderer holds: with it the frame always draws straight
// into the window.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

class PostEffects {
public:
    bool active = false;  // frames are drawn into the scene target

    void Setup(sf::RenderWindow&, const sf::ContextSettings&, float, float, float, bool) {}
    void ActivateScene() {}
    void Present(sf::RenderWindow&, float) {}
};
