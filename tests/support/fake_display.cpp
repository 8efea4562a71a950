/*
 * Swaps the global display query for a function that returns the static facts, and puts the
 * earlier query back on destruction.
 */
#include "support/fake_display.h"

DisplayFacts ScopedDisplayFacts::facts;

namespace {
DisplayFacts CurrentFacts()
{
    return ScopedDisplayFacts::facts;
}
}  // namespace

ScopedDisplayFacts::ScopedDisplayFacts() : previous_(QueryDisplayFacts)
{
    // The facts are static and outlive each object, so this drops whatever an earlier test
    // changed.
    facts = {};
    facts.fullscreenModes = {sf::VideoMode(1920, 1080), sf::VideoMode(1280, 720), sf::VideoMode(1024, 768)};
    facts.desktop = sf::VideoMode(1920, 1080);
    QueryDisplayFacts = &CurrentFacts;
}

ScopedDisplayFacts::~ScopedDisplayFacts()
{
    QueryDisplayFacts = previous_;
}
