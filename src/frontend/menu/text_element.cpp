/*
 * Draws a fixed label through the shared text object, half its height above its position.
 */
#include "frontend/menu/text_element.h"

#include <SFML/Graphics/Text.hpp>

Text::Text(Menu& menu, const sf::String& label, float x, float y, int32_t page) : Element(menu, x, y, "", page, 0)
{
    this->label = label;
}

void Text::Draw()
{
    if (!OnShownPage())
        return;
    // Ranges leave their own origin and scale on the shared text.
    text->setOrigin(0.0f, 0.0f);
    text->setScale(1.0f, 1.0f);
    text->setString(label);
    const float height = text->getLocalBounds().height;
    const sf::Vector2f place = ScreenPosition() - sf::Vector2f(0.0f, height / 2.0f);
    DrawShadowed(place, place + sf::Vector2f(1.0f, 1.0f));
}
