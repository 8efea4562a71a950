#pragma once
// The enemy's collision component ("ENEMYCOLLISION"): probes ahead for obstacles and picks a
// detour, finds the floor, lets the owner fall and climb steps, slides knockbacks out and keeps
// the collision shape at the owner's height. It also carries objects that are thrown.
#include <cstdint>
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyCollisionController : public EntityController {
public:
    explicit EnemyCollisionController(std::string name) : EntityController(std::move(name)) {}

    bool Update(float dt) override;

    int32_t probeCounter = 0;  // 0, 1, 2, 3, 0 ...: the floor is probed when it reads 3
};
