#pragma once
// The enemy's walking component ("ENEMYMOVEMENT"): toward or away from a destination at a speed.
// Its update comes with the enemy's behaviour; the damage code steers it already.
#include <SFML/System/Vector3.hpp>
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyMovementController : public EntityController {
public:
    explicit EnemyMovementController(std::string name) : EntityController(std::move(name)) {}

    // Stores the point in entity form (a positive z is negated, so the player's own position may
    // be passed) and aims the target direction from the owner to it; the current direction stays.
    virtual void SetDestination(float x, float y, float z);

    sf::Vector3f destination;      // entity form: z never positive
    sf::Vector3f targetDirection;  // unit length, or zero when the owner stands on the destination
    float speed = 0.0f;            // units per second; at 0 or below the component does nothing
    bool away = false;             // walk away from the destination
    float deceleration = 0.0f;     // speed lost each second; 0 none
};
