#pragma once
// Puts known display facts (full-screen modes 1920x1080, 1280x720, 1024x768, a 1920x1080 desktop,
// shaders available) in place of the window library's for the life of the object, so that
// building Settings needs no screen.
#include "core/config/display_facts.h"

class ScopedDisplayFacts {
public:
    ScopedDisplayFacts();
    ~ScopedDisplayFacts();
    ScopedDisplayFacts(const ScopedDisplayFacts&) = delete;
    ScopedDisplayFacts& operator=(const ScopedDisplayFacts&) = delete;

    // What the reading sees; a test may change it.
    static DisplayFacts facts;

private:
    DisplayFactsQuery previous_;
};
