/*
 * Draws a world state and a scene state at several fades and reads the middle pixel of the window.
 * Three colours tell the sources apart: blue is old window content, red is the 3D scene in the
 * post effects' target, and black is the overlay.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>

#include "core/settings/settings.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "support/files.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"

namespace {
// Copies the window's current content into a texture, so it must be called after the drawing it is
// to check.
sf::Color WindowCentre()
{
    sf::RenderWindow& window = *gRenderer->window;
    sf::Texture shot;
    shot.create(window.getSize().x, window.getSize().y);
    shot.update(window);
    return shot.copyToImage().getPixel(window.getSize().x / 2, window.getSize().y / 2);
}
}  // namespace

// With the post effects on, a world or scene frame shows the 3D scene through them under the fade's
// overlay, and a fade that hides the window leaves it black: the window's earlier content never shows.
TEST(PostEffectsUnderFade, WorldAndSceneShowTheirSceneUnlessTheFadeHidesTheWindow)
{
    ScopedWorkDir dir;
    Settings settings("Config.ini");
    settings.posteffects = true;
    gSettings = &settings;
    {
        // The inner block destroys both states and then the renderer while gSettings still points
        // at live settings.
        TestRenderer renderer;
        ASSERT_TRUE(gRenderer->post.active);
        GameState3D world(std::make_unique<CollisionWorld>());
        GameStateVN scene;
        struct Case {
            float fade;
            sf::Color centre;
        };
        // Red at half fade comes out as about 128, since the overlay's alpha is 127 of 255. The
        // last case repeats fade 0 to show that a black frame doesn't keep the next one from
        // showing its scene.
        for (GameState* state : {static_cast<GameState*>(&world), static_cast<GameState*>(&scene)})
            for (const Case& c : {Case{0.0f, sf::Color::Red}, Case{0.5f, sf::Color(128, 0, 0)},
                                  Case{1.0f, sf::Color::Black}, Case{0.0f, sf::Color::Red}}) {
                SCOPED_TRACE(c.fade);
                SCOPED_TRACE(state == &world ? "world" : "scene");
                gRenderer->window->clear(sf::Color::Blue);
                gRenderer->BeginFrame();
                gRenderer->post.sceneTarget.clear(sf::Color::Red);
                state->fade = c.fade;
                state->Draw();
                const sf::Color centre = WindowCentre();
                gRenderer->window->popGLStates();
                // Only red gets a tolerance of 1, for rounding in the blend; any blue would mean
                // the window's earlier content came through.
                EXPECT_NEAR(centre.r, c.centre.r, 1);
                EXPECT_EQ(centre.g, c.centre.g);
                EXPECT_EQ(centre.b, c.centre.b);
            }
    }
    gSettings = nullptr;
}
