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

    sf::Vector3f position;
    sf::Vector3f rotation;  // degrees: x pitch, y yaw
    int32_t kind = -1;
    int32_t health = 0;
    float radius = 0.0f;  // collision radius
    float height = 38.0f;
    bool removed = false;                        // the level update deletes it
    Collision::CollisionShape* shape = nullptr;  // owned by the collision world
};
