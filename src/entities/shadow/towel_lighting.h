#pragma once
// How dark a towel shadow is and from where its silhouette is seen: the ambient light sets the
// darkness, the nearest light within its radius may darken it further and gives the direction.
#include <SFML/System/Vector3.hpp>

class Light;

struct TowelLighting {
    float alpha = 0.5f;
    sf::Vector3f direction;  // normalised; (0, 0, 0) when the owner stands right at the light
};

// `ambient` is the renderer's ambient average, `minimumAlpha` its "shadowminalpha"; `point` the
// owner in world form (z positive); `nearest` the nearest light of the level, null without lights.
TowelLighting ComputeTowelLighting(float ambient, float minimumAlpha, const sf::Vector3f& point, const Light* nearest);

// The silhouette camera's angles in degrees for a light direction.
struct TowelViewAngles {
    float yaw = 0.0f;
    float elevation = 0.0f;
};
TowelViewAngles ComputeTowelViewAngles(const sf::Vector3f& direction);
