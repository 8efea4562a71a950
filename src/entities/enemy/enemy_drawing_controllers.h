#pragma once
// The enemy's two drawing components, reached only through its controller list: the billboard
// sprite that turns about the vertical axis ("ENEMYFACEBILLBOARD") and the 3D model ("ENEMYMODEL").
// Each leaves the other sort of owner alone: the billboard draws only owners without a model.
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyFaceBillboardController : public EntityController {
public:
    explicit EnemyFaceBillboardController(std::string name) : EntityController(std::move(name)) {}

    // The sprite quad at the owner, showing the image of the frame before the current one and
    // facing the player (with the game's face-the-player option) or the camera's yaw. False
    // without an owner.
    bool Draw() override;
};

class EnemyModelController : public EntityController {
public:
    explicit EnemyModelController(std::string name) : EntityController(std::move(name)) {}

    // The model at the owner, turned by the owner's rotation mode, with the custom texture and
    // its companions (or the loaded maps), blended from the previous image to the current one.
    bool Draw() override;
};
