#include "core/config/display_facts.h"

#include <SFML/Graphics/Shader.hpp>

DisplayFacts QueryWindowLibraryDisplayFacts()
{
    DisplayFacts facts;
    facts.fullscreenModes = sf::VideoMode::getFullscreenModes();
    facts.desktop = sf::VideoMode::getDesktopMode();
    facts.shadersAvailable = sf::Shader::isAvailable();
    return facts;
}

DisplayFactsQuery QueryDisplayFacts = &QueryWindowLibraryDisplayFacts;
