#pragma once
// The enemy's walking component ("ENEMYMOVEMENT"): toward or away from a destination at a speed,
// or along a detour that the collision component chose. It moves the collision shape and takes
// the owner's position back from it once the other shapes have pushed it.
#include <SFML/System/Vector3.hpp>
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyMovementController : public EntityController {
public:
    explicit EnemyMovementController(std::string name) : EntityController(std::move(name)) {}

    // The first update takes the floor height; then, while the speed is above 0, one step along
    // the current direction (the shape steps back instead when a decoration stands in the way).
    bool Update(float dt) override;
    // Pushes the shape out of the others and copies its position back to the owner.
    bool LateUpdate(float dt) override;

    // Stores the point in entity form (a positive z is negated, so the player's own position may
    // be passed) and aims the target direction from the owner to it; the current direction stays.
    virtual void SetDestination(float x, float y, float z);
    virtual void SetSpeed(float newSpeed) { speed = newSpeed; }

    sf::Vector3f destination;       // entity form: z never positive
    sf::Vector3f currentDirection;  // where the owner walks
    sf::Vector3f targetDirection;   // unit length, or zero when the owner stands on the destination
    sf::Vector3f detourDirection;   // chosen by the collision component after a blocked probe
    float detourTimer = 0.0f;       // seconds; the detour is walked while above 0
    float speed = 0.0f;             // units per second; at 0 or below the component does nothing
    bool away = false;              // walk away from the destination
    float deceleration = 0.0f;      // speed lost each second; 0 none
};
