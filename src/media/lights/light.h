// A point light of a level: its fields and its binding to a fixed-function GL light. It sits with
// the lighting code that binds it; the level owns its lights.
#pragma once

#include <SFML/System/Vector3.hpp>

class Light {
public:
    sf::Vector3f colour{1.0f, 1.0f, 1.0f};
    sf::Vector3f position;
    float radius = 64.0f;  // scales the colour; the lighting shader reads it as the light's reach
    float range = 64.0f;
    sf::Vector3f offset;
    float phase = 0.0f;
    bool castsShadow = true;
    bool scripted = false;  // made while the game runs (AddLight), not by the level build

    // Sets GL light `index` (0 to 7) from this light, in the model-view space current at the call,
    // and enables it through GLLightEnabled.
    void BindToGL(int index);
};
