/*
 * Puts a picture on screen without waiting for the next regular frame. DrawLoadingScreen runs a
 * frame through the global renderer with the fog colour switched to black, and restores the colour
 * once the window has been displayed. DrawLoadingPicture only draws into the target it is given,
 * so displaying the result is left to its caller.
 */
#include "world/loading_screen.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "media/assets/loaders.h"
#include "media/renderer/renderer.h"

void DrawLoadingPicture(sf::RenderTarget& target, const std::string& path)
{
    const std::unique_ptr<Texture> picture = LoadTexture(path, {.noMipmaps = false, .smoothing = false});
    if (!picture)
        return;
    const sf::Vector2u window = target.getSize();
    const sf::Vector2u size = picture->getSize();
    const float scaleX = static_cast<float>(window.x) / 1280.0f;
    const float scaleY = static_cast<float>(window.y) / 720.0f;
    sf::Sprite sprite(*picture);
    sprite.setScale(scaleX, scaleY);
    // In a 1920 x 1080 window both scales are 1.5, so a 400 x 100 picture lands at x = 960 - 300 =
    // 660 and y = 1080 - 150 - 24 = 906.
    sprite.setPosition(static_cast<float>(window.x) / 2.0f - static_cast<float>(size.x) * scaleX / 2.0f,
                       static_cast<float>(window.y) - static_cast<float>(size.y) * scaleY - 16.0f * scaleY);
    target.draw(sprite);
}

void DrawLoadingScreen(const std::string& path)
{
    Renderer& renderer = *gRenderer;
    const sf::Color fog = renderer.windowSettings.fogColour;
    renderer.windowSettings.fogColour = sf::Color(0, 0, 0, 255);
    renderer.BeginFrame();
    renderer.PresentPostEffects();  // leaves the window's GL states saved, ready for 2D drawing
    DrawLoadingPicture(*renderer.window, path);
    renderer.window->popGLStates();
    renderer.window->display();
    renderer.windowSettings.fogColour = fog;
}
