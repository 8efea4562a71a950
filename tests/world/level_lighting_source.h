#pragma once
// The renderer's lighting read from a test's level: the level a fixture names in LightingLevel(),
// over a square window.
#include "media/lights/lighting_environment.h"
#include "world/light_binding.h"

class Map;

// The level the lighting reads; the fixture sets it, and clears it before the level goes.
inline Map*& LightingLevel()
{
    static Map* level = nullptr;
    return level;
}

// The side of the square window the lighting is worked out for.
inline unsigned& LightingWindowPixels()
{
    static unsigned pixels = 0;
    return pixels;
}

// From now on the renderer's lighting is LightingLevel()'s, for a window `pixels` square.
inline void UseLevelLighting(unsigned pixels)
{
    LightingWindowPixels() = pixels;
    SetLightingEnvironmentSource([] {
        LightingEnvironment environment;
        environment.windowSize = {LightingWindowPixels(), LightingWindowPixels()};
        FillLevelLighting(LightingLevel(), environment);
        return environment;
    });
}
