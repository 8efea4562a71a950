/*
 * Sorts window events as they are polled, leaving in EventQueue only those that InputState::Update
 * should go through.
 */
#include "core/input/window_events.h"

#include <cmath>

bool RouteWindowEvent(InputState& input, const sf::Event& event, float& wheelSum)
{
    switch (event.type) {
        case sf::Event::Closed:
            return false;
        case sf::Event::LostFocus:
            input.hasFocus = false;
            break;
        case sf::Event::GainedFocus:
            input.hasFocus = true;
            break;
        case sf::Event::MouseWheelScrolled:
            // Each event is rounded before adding: 0.3 and 0.4 give 2, not 1, and -0.5 gives 0.
            if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel)
                wheelSum += std::ceil(event.mouseWheelScroll.delta);
            break;
        case sf::Event::MouseWheelMoved:
            // The library sends every vertical wheel step twice, once in this older form.
            break;
        default:
            EventQueue.push_back(event);
            break;
    }
    return true;
}
