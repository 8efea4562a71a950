#pragma once
// The enemy's two drawing components, reached only through its controller list: the billboard
// sprite that faces the camera ("ENEMYFACEBILLBOARD") and the 3D model ("ENEMYMODEL"). Their
// drawing comes with the enemy's sprites and models.
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyFaceBillboardController : public EntityController {
public:
    explicit EnemyFaceBillboardController(std::string name) : EntityController(std::move(name)) {}
};

class EnemyModelController : public EntityController {
public:
    explicit EnemyModelController(std::string name) : EntityController(std::move(name)) {}
};
