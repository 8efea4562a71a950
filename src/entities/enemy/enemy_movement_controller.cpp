#include "entities/enemy/enemy_movement_controller.h"

#include "core/math/object_math.h"
#include "entities/entity.h"

void EnemyMovementController::SetDestination(float x, float y, float z)
{
    destination = {x, y, z > 0.0f ? -z : z};
    const auto* entity = dynamic_cast<const Entity*>(owner);
    targetDirection = Normalize(destination - (entity ? entity->position : sf::Vector3f()));
}
