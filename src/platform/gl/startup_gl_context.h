#pragma once
// One GL context for everything start-up makes before the game window exists (display facts,
// textures, shaders). Without it every texture made while no context is current opens and closes a
// context of its own, and the GL driver is loaded again whenever the last one closes.
//
// The window library keeps one hidden context that all of its contexts share their objects with,
// the window's included; this holds that context current on the calling thread for its lifetime, so
// no second loader context is made and what is made in it is the window's too.
#include <SFML/Window/GlResource.hpp>

class StartupGlContext : sf::GlResource {
public:
    // Makes the window library's shared context current when no context is (else keeps the current one).
    StartupGlContext() = default;
    StartupGlContext(const StartupGlContext&) = delete;
    StartupGlContext& operator=(const StartupGlContext&) = delete;
    // Gives the shared context back; a window context made meanwhile stays current.
    ~StartupGlContext() = default;

private:
    // The library's own lock: while it lives the shared context stays current here, and another
    // thread that needs a context of the library waits for it.
    TransientContextLock lock_;
};
