// Drawing the visual-novel state: the world behind or a cleared frame, the title picture or the
// scene's objects, the text in its box, the cursor and the fade.
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>

#include "core/settings/settings.h"
#include "core/text/raster_size.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "frontend/game_state_vn.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "world/map.h"

namespace {
// The picture stretched over the whole window.
void DrawTitle(sf::RenderWindow& window, const Texture& title)
{
    if (title.getSize().x == 0 || title.getSize().y == 0)
        return;
    sf::Sprite picture(title);
    picture.setScale(static_cast<float>(window.getSize().x) / static_cast<float>(title.getSize().x),
                     static_cast<float>(window.getSize().y) / static_cast<float>(title.getSize().y));
    window.draw(picture);
}

const Texture* TitlePicture()
{
    if (!WorldState || !WorldState->map)
        return nullptr;
    return WorldState->map->titleTexture.get();
}
}  // namespace

void GameStateVN::Draw()
{
    sf::RenderWindow& window = *gRenderer->window;
    if (worldBehind && WorldState) {
        WorldState->Draw();
        if (Player* player = WorldState->map ? WorldState->map->player.get() : nullptr)
            player->usePrompt = false;
    } else {
        gRenderer->PresentPostEffects(!FadeHidesWindow());
    }
    if (titleShown) {
        if (const Texture* title = TitlePicture())
            DrawTitle(window, *title);
        GameState::Draw();
        return;
    }
    for (const auto& object : objects)
        object->Draw();
    if (videoClip)
        fullText.clear();
    if (!fullText.isEmpty())
        DrawText(window);
    if (gSettings->vnCursor && gGameResources && gGameResources->cursor) {
        window.setMouseCursorGrabbed(false);
        sf::Sprite cursor(*gGameResources->cursor);
        cursor.setPosition(gRenderer->input.GetMousePosition());
        window.draw(cursor);
    }
    GameState::Draw();
}

void GameStateVN::DrawText(sf::RenderWindow& window)
{
    if (!gGameResources)
        return;
    const sf::Vector2f size(static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y));
    const sf::Vector2f scale(size.x / 1280.0f, size.y / 720.0f);
    sf::Vector2f place(10.0f, 10.0f);
    if (textBoxShown && textBoxTexture) {
        const sf::Vector2u box = textBoxTexture->getSize();
        const sf::Vector2f corner(size.x * 0.5f - static_cast<float>(box.x / 2) * scale.x,
                                  size.y - static_cast<float>(box.y) * scale.y - 20.0f * scale.y);
        sf::Sprite sprite(*textBoxTexture);
        sprite.setScale(scale);
        sprite.setPosition(corner);
        window.draw(sprite);
        place = corner + sf::Vector2f(20.0f, 20.0f);
    }
    sf::Text& text = gGameResources->cutsceneText;
    text.setScale(scale);
    text.setString(typedText);
    const RasterSizedText sized(text);
    // A black copy under the text, two pixels up and left of it.
    text.setFillColor(sf::Color::Black);
    text.setPosition(place);
    window.draw(text);
    text.setFillColor(textColour);
    text.setPosition(place + sf::Vector2f(2.0f, 2.0f));
    window.draw(text);
}
