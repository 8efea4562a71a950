#pragma once
// A GL context to work in and GLEW's function pointers, for code that may run before or outside
// a window (textures made by loaders, tests, tools).
#include <SFML/Window/Context.hpp>

#include <optional>

// Keeps the active context when there is one, else makes a private context current for its own
// lifetime. Loads GLEW's entry points on first use.
class GlScope {
public:
    GlScope();
    GlScope(const GlScope&) = delete;
    GlScope& operator=(const GlScope&) = delete;

    // True when a context is current and the GL 2.0 entry points the engine uses are there.
    bool Ready() const { return ready; }

private:
    std::optional<sf::Context> ownContext;
    bool ready = false;
};

// Loads GLEW's entry points once a context is current; true when they are there.
bool LoadGlFunctions();
