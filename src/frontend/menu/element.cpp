/*
 * Gives the menu's elements their common state and drawing helpers. A position on the reference
 * screen is scaled to the window first, then the label is drawn twice through the menu's one text
 * object, the black shadow below and the coloured face on top. Because that text is shared, what
 * one element leaves set on it carries over to the next.
 */
#include "frontend/menu/element.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include "core/settings/settings.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"

int32_t NextElementId = 0;
int32_t HoveredElementId = -1;
int32_t MenuSoundRequest = 0;
Button* ClickedButton = nullptr;

Element::Element(Menu& menu, float x, float y, std::string action, int32_t page, int32_t kind)
    : x(x), y(y), action(std::move(action)), page(page), id(NextElementId++), kind(kind), text(&menu.text), menu_(menu)
{
}

bool Element::OnShownPage() const
{
    return page == menu_.page || page == kEveryPage;
}

sf::Vector2f Element::ScreenPosition() const
{
    // Without settings the scale is 1; at 1.5 the place (640, 360) becomes (960, 540).
    const float sx = gSettings ? gSettings->uiScaleX : 1.0f;
    const float sy = gSettings ? gSettings->uiScaleY : 1.0f;
    return {x * sx, y * sy};
}

void Element::DrawShadowed(sf::Vector2f place, sf::Vector2f shadow) const
{
    sf::RenderWindow& window = *gRenderer->window;
    text->setFillColor(sf::Color::Black);
    text->setPosition(shadow);
    window.draw(*text);
    text->setFillColor(menu_.textColour);
    text->setPosition(place);
    window.draw(*text);
}

void Element::DrawCentredLabel() const
{
    // An origin or scale left by an earlier element would shift or stretch this label.
    text->setOrigin(0.0f, 0.0f);
    text->setScale(1.0f, 1.0f);
    text->setString(label);
    // Measured only after the string is set. A 100 x 20 label at (640, 360) is placed at (590,
    // 350).
    const sf::FloatRect local = text->getLocalBounds();
    const sf::Vector2f place = ScreenPosition() - sf::Vector2f(local.width / 2.0f, local.height / 2.0f);
    DrawShadowed(place, place + sf::Vector2f(1.0f, 1.0f));
}

bool PointerIn(const sf::FloatRect& area)
{
    const sf::Vector2f pointer = gRenderer->input.GetMousePosition();
    return area.left <= pointer.x && pointer.x < area.left + area.width && area.top <= pointer.y
           && pointer.y < area.top + area.height;
}
