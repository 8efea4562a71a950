/*
 * Collects the display's modes, its desktop size and shader support from the window library, once
 * a display is known to be there.
 */
#include "core/config/display_facts.h"

#include "core/text/log.h"
#include "platform/display/x_display.h"

#include <SFML/Graphics/Shader.hpp>

DisplayFacts QueryWindowLibraryDisplayFacts()
{
    DisplayFacts facts;
    if (!DisplayAvailable()) {
        Log("[Config] No display to ask for its modes; the window size stays as configured\n");
        // The mode list stays empty and shadersAvailable keeps its default of true, so
        // LoadSettings leaves the shader options alone.
        facts.reachable = false;
        return facts;
    }
    facts.fullscreenModes = sf::VideoMode::getFullscreenModes();
    facts.desktop = sf::VideoMode::getDesktopMode();
    facts.shadersAvailable = sf::Shader::isAvailable();
    return facts;
}

DisplayFactsQuery QueryDisplayFacts = &QueryWindowLibraryDisplayFacts;
