// A point light of a level: its fields and its binding to a fixed-function GL light. It sits with
// the lighting code that binds it; the level owns its lights.
#pragma once

#include <SFML/System/Vector3.hpp>

class Light {
public:
    // Defaults below; the sort bias is drawn from RandomPercent(), one of -1.00, -0.98, ..., 0.98.
    Light();

    sf::Vector3f colour{1.0f, 1.0f, 1.0f};  // 0..1
    sf::Vector3f position;                  // world
    // Scales the colour when bound and is the lighting shader's attenuation; 0 while switched off.
    float range = 64.0f;
    float storedRange = 64.0f;  // what switching the light back on restores
    // Added to the squared distance when lights are sorted, so equally near lights keep a fixed order.
    float sortBias = 0.0f;
    sf::Vector3f offset;  // added to position when bound and sorted
    // Bound as a GL light when chunks are drawn; cleared for a vertex-lit level's own lights.
    bool dynamic = true;
    bool scripted = false;  // made while the game runs (AddLight), not by the level build

    // Sets GL light `index` (0 to 7) from this light, in the model-view space current at the call,
    // and enables it through GLLightEnabled.
    void BindToGL(int index);
};
