#pragma once
// What the lights and the lit draws read of the rest of the engine, gathered in one record so the
// lighting code does not reach into the renderer, the asset store and the level by itself.
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <vector>

class Shader;
class Light;

// The current level's map light (from its MapInfo).
struct MapLightValues {
    sf::Color lightColour;
    float sunDiffuse[4] = {0, 0, 0, 1};
    float sunPosition[4] = {0.75f, 1, 1, 0};
};

// The player's side of the lights: the muzzle flash of the weapon in hand and the flashlight.
struct PlayerLightValues {
    sf::Vector3f position;
    float cameraHeight = 0.0f;
    sf::Vector3f viewDirection;
    bool hasWeapon = false;   // the current weapon index is not -1
    float flashTimer = 0.0f;  // the muzzle light shows while above 0
    sf::Color flashColour;    // alpha is the flash's reach, 255 full
    bool flashlightOn = false;
    sf::Color flashlightColour{255, 255, 255};
    float flashlightRange = 1.0f;
    float flashlightRadius = 1.0f;
};

struct LightingEnvironment {
    // Renderer side.
    bool perPixelLighting = false;
    float farPlane = 1000.0f;
    float spotAngleBase = 60.0f;
    sf::Vector2u windowSize;
    bool wireframe = false;
    Shader* lightingShader = nullptr;  // the asset store's current lighting shader
    // Level side; null or false while no level runs.
    const MapLightValues* mapLight = nullptr;  // null when the level number is outside the level list
    bool levelLoaded = false;
    const PlayerLightValues* player = nullptr;
    const std::vector<Light*>* dynamicLights = nullptr;
};

using LightingEnvironmentSource = LightingEnvironment (*)();

// The source in use; null restores the engine's own, which reads the global renderer and settings
// and then lets the installed level filler add the level side.
void SetLightingEnvironmentSource(LightingEnvironmentSource source);
LightingEnvironment CurrentLightingEnvironment();

// The running level publishes its map light, player and dynamic lights through this filler; until
// one is installed the engine's source reports no level.
using LevelLightingFiller = void (*)(LightingEnvironment& environment);
void SetLevelLightingFiller(LevelLightingFiller filler);
