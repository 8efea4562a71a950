// A flat mark in the level (a bullet hole or a blood splat); hidden until its ring slot is placed.
#pragma once

#include <SFML/System/Vector3.hpp>

class Mesh;

class Decal {
public:
    Decal() = default;
    virtual ~Decal() = default;
    Decal(const Decal&) = delete;
    Decal& operator=(const Decal&) = delete;

    // The level updates it while it is not hidden; a plain mark does not change.
    virtual void Update(float) {}

    sf::Vector3f position;  // z stored negated
    Mesh* quad = nullptr;   // carries the texture, the turn and the size
    bool hidden = true;
};
