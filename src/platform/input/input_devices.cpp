/*
 * Answers the input state's questions from SFML's live keyboard, mouse and window state, with pad
 * reads passed on to ReadGamepad0. Without a window, sizes are 0 and pointer moves do nothing.
 */
#include "platform/input/input_devices.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

bool WindowInputDevices::IsKeyDown(int code)
{
    // Rejects codes outside the enum before the cast, including SFML's -1 for an unknown key.
    if (code < 0 || code >= sf::Keyboard::KeyCount)
        return false;
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
}

bool WindowInputDevices::IsMouseButtonDown(int button)
{
    if (button < 0 || button >= sf::Mouse::ButtonCount)
        return false;
    return sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
}

PadState WindowInputDevices::ReadPad()
{
    return ReadGamepad0();
}

int WindowInputDevices::WindowWidth()
{
    return window_ ? static_cast<int>(window_->getSize().x) : 0;
}

int WindowInputDevices::WindowHeight()
{
    return window_ ? static_cast<int>(window_->getSize().y) : 0;
}

void WindowInputDevices::MovePointer(int x, int y)
{
    if (window_)
        sf::Mouse::setPosition({x, y}, *window_);
}

WindowInputDevices& SystemInputDevices()
{
    static WindowInputDevices devices;
    return devices;
}
