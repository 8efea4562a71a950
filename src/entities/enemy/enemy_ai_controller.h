#pragma once
// The enemy's first controller ("ENEMYAI"): its small memory that the state handlers, the frame
// actions and the damage code share. Its update comes with the enemy's behaviour.
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class EnemyAIController : public EntityController {
public:
    explicit EnemyAIController(std::string name) : EntityController(std::move(name)) {}

    bool alerted = false;         // the enemy knows of the player
    bool soundStarted = false;    // a voice sound started in this update: no second one
    float hurtSoundTimer = 0.0f;  // seconds; no hurt sound while above 0
};
