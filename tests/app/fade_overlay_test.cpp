#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "support/test_renderer.h"

namespace {
// Coloured, half-transparent content, so that a frame that skipped or misplaced the overlay shows.
void DrawScene(sf::RenderWindow& window)
{
    window.clear(sf::Color(200, 40, 40, 255));
    sf::RectangleShape block({100.0f, 60.0f});
    block.setPosition(30.0f, 20.0f);
    block.setFillColor(sf::Color(20, 220, 90, 180));
    window.draw(block);
}

sf::Image BackBuffer(sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// The scene, then the overlay as GameState draws it, then (second) the scene with the
// window-sized quad the overlay is, drawn here by hand.
std::pair<sf::Image, sf::Image> StateAndQuadFrames(float fade, const sf::View& view, bool& hidden)
{
    sf::RenderWindow& window = *gRenderer->window;
    window.pushGLStates();
    GameState state;
    state.fade = fade;

    DrawScene(window);
    window.setView(view);
    hidden = state.FadeHidesWindow();
    state.Draw();
    sf::Image drawn = BackBuffer(window);

    window.setView(window.getDefaultView());
    DrawScene(window);
    window.setView(view);
    sf::RectangleShape quad(sf::Vector2f(window.getSize()));
    quad.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(static_cast<int>(fade * 255.0f))));
    window.draw(quad);
    sf::Image expected = BackBuffer(window);

    window.setView(window.getDefaultView());
    window.popGLStates();
    return {drawn, expected};
}

int DifferentPixels(const sf::Image& a, const sf::Image& b)
{
    int count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            count += a.getPixel(x, y) != b.getPixel(x, y);
    return count;
}
}  // namespace

// The fully black fade over the window's own view is a clear; any other fade or view draws the
// quad. Either way the frame holds the pixels the quad gives.
TEST(FadeOverlay, FrameMatchesTheOverlayQuadPixelForPixel)
{
    TestRenderer renderer;
    ASSERT_TRUE(gRenderer->IsUsable());
    const sf::View standard = gRenderer->window->getDefaultView();
    sf::View zoomed = standard;
    zoomed.zoom(0.5f);
    sf::View shifted = standard;
    shifted.move(40.0f, 0.0f);
    struct Case {
        const char* name;
        float fade;
        sf::View view;
        bool hidden;
    };
    const Case cases[] = {
        {"black over the window's view", 1.0f, standard, true},
        {"almost black", 0.999f, standard, false},
        {"half", 0.5f, standard, false},
        {"clear", 0.0f, standard, false},
        {"black over a zoomed view", 1.0f, zoomed, false},
        {"black over a shifted view", 1.0f, shifted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool hidden = false;
        auto [drawn, expected] = StateAndQuadFrames(c.fade, c.view, hidden);
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(DifferentPixels(drawn, expected), 0);
    }
    // The black frame really is black: the scene beneath did not survive the clear.
    bool hidden = false;
    const sf::Image black = StateAndQuadFrames(1.0f, standard, hidden).first;
    EXPECT_EQ(black.getPixel(50, 40), sf::Color::Black);
    EXPECT_EQ(black.getPixel(300, 170), sf::Color::Black);
}
