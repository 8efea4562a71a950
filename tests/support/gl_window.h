#pragma once
// A small window with a current GL context (compatibility profile, as the engine asks for) and
// GLEW loaded, for tests that talk to the driver. Needs an X display (the tests run under Xvfb).
#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <sstream>
#include <string>

class GlTestWindow {
public:
    explicit GlTestWindow(unsigned width = 64, unsigned height = 64);
    sf::RenderWindow& window() { return *win; }

private:
    std::unique_ptr<sf::RenderWindow> win;
};

// Collects what is written to SFML's error stream while it lives.
class SfmlErrCapture {
public:
    SfmlErrCapture();
    ~SfmlErrCapture();
    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};
