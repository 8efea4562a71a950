#include "support/gl_window.h"

#include "support/gl_driver_pin.h"

#include <GL/glew.h>
#include <SFML/System/Err.hpp>

#include <stdexcept>

GlTestWindow::GlTestWindow(unsigned width, unsigned height)
{
    sf::ContextSettings settings(24, 8, 0, 2, 1);
    win = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height, 32), "test", sf::Style::Titlebar, settings);
    win->setActive(true);
    glewExperimental = GL_TRUE;
    glewInit();
    if (glUseProgram == nullptr)
        throw std::runtime_error("GL entry points could not be loaded");
    PinLoadedGLDriver();
}

SfmlErrCapture::SfmlErrCapture() : previous(sf::err().rdbuf(captured.rdbuf()))
{
}

SfmlErrCapture::~SfmlErrCapture()
{
    sf::err().rdbuf(previous);
}
