#include "support/gl_window.h"

#include "support/gl_driver_pin.h"

#include <GL/glew.h>
#include <SFML/System/Err.hpp>

#include <dlfcn.h>
#include <stdexcept>

namespace {
// Mesa unloads its driver when the last context goes; leaks inside it would then be reported from
// an unknown module that no suppression can name. Keeping it loaded lets "swrast_dri" match.
void KeepGlDriverLoaded()
{
    static void* driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
}
}  // namespace

GlTestWindow::GlTestWindow(unsigned width, unsigned height)
{
    KeepGlDriverLoaded();
    sf::ContextSettings settings(24, 8, 0, 2, 1);
    win = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height, 32), "test", sf::Style::Titlebar, settings);
    win->setActive(true);
    glewExperimental = GL_TRUE;
    glewInit();
    if (glUseProgram == nullptr)
        throw std::runtime_error("GL entry points could not be loaded");
    PinLoadedGLDriver();
}

SfmlErrCapture::SfmlErrCapture() : previous(sf::err().rdbuf(captured.rdbuf())) {}

SfmlErrCapture::~SfmlErrCapture()
{
    sf::err().rdbuf(previous);
}
