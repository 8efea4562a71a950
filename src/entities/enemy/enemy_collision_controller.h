#pragma once
// The enemy's collision component ("ENEMYCOLLISION"): floor, falls, steps, knockback and
// obstacles. Its behaviour comes with the enemy's movement.
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyCollisionController : public EntityController {
public:
    explicit EnemyCollisionController(std::string name) : EntityController(std::move(name)) {}
};
