// Least game object: what the level record and the collision shapes hold of it until the
// entities bring their states, controllers and drawing.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>

namespace Collision {
class CollisionShape;
}

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    int32_t cellX = 0;      // map column
    int32_t cellZ = 0;      // map row
    sf::Vector3f position;  // z negated, but for the player
    sf::Vector3f rotation;  // degrees: x pitch, y yaw
    int32_t kind = -1;
    int32_t health = 0;
    float radius = 0.0f;  // collision radius
    float size = 0.0f;    // half-width, set by the makers of enemies, decorations and pickups
    float height = 38.0f;
    int32_t mapCode = -1;                        // placement number of the level build; -1 made later
    bool removed = false;                        // the level update deletes it
    Collision::CollisionShape* shape = nullptr;  // owned by the collision world
};
