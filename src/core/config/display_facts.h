#pragma once
// What the configuration reading asks of the display and the graphics driver, behind a seam so
// that it can be tested without a screen.
#include <SFML/Window/VideoMode.hpp>

#include <vector>

struct DisplayFacts {
    bool reachable = true;                       // false: no display to ask; the window size is kept as read
    std::vector<sf::VideoMode> fullscreenModes;  // best first, as the window library lists them
    sf::VideoMode desktop;
    bool shadersAvailable = true;
};

using DisplayFactsQuery = DisplayFacts (*)();

// Asks the window library; tests put their own function here.
extern DisplayFactsQuery QueryDisplayFacts;

DisplayFacts QueryWindowLibraryDisplayFacts();
