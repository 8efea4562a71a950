// Least effects of the level's rings: what the level record makes them with, until the entities
// bring their updates, drawing and quads.
#pragma once

#include <SFML/System/Vector3.hpp>

namespace sf {
class Texture;
}

// A camera-facing sprite that flies, falls and expires; it starts dead until reused.
class Particle {
public:
    Particle(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin, float gravity,
             float size);
    virtual ~Particle() = default;
    // Flies, falls and expires; the level updates it while it is not dead.
    virtual void Update(float) {}

    sf::Vector3f position;  // z stored negated
    sf::Vector3f velocity;
    const sf::Texture* texture = nullptr;
    float lifetime = 0.0f;  // seconds left
    float spin = 0.0f;
    float gravity = 0.0f;  // units per second squared: 256 x the factor given
    float size = 0.0f;
    bool dead = true;
};

// A flat mark in the level; hidden until its ring slot is placed.
class Decal {
public:
    virtual ~Decal() = default;
    // The level updates it while it is not hidden.
    virtual void Update(float) {}

    sf::Vector3f position;  // z stored negated
    const sf::Texture* texture = nullptr;
    bool hidden = true;
};

class BulletHole : public Decal {
public:
    explicit BulletHole(const sf::Texture* texture);
};

class Blood : public Decal {
public:
    Blood(const sf::Texture* texture, float size);

    float size = 0.0f;
};
