#pragma once
// The enemy's first controller ("ENEMYAI"): each update it turns a dead enemy to "DEATH", keeps a
// chasing enemy alerted, measures the way to the player and runs the current state's handler, and
// counts its timers down. It also holds the small memory that the state handlers, the frame
// actions and the damage code share.
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <string>

#include "entities/entity_controller.h"

class Entity;

class EnemyAIController : public EntityController {
public:
    // Draws the first attack wait, then the first look delay.
    explicit EnemyAIController(std::string name);

    // Nothing while the AI switch is off or the owner is removed; the frames still play.
    bool Update(float dt) override;

    bool alerted = false;         // the enemy knows of the player; never cleared here
    bool soundStarted = false;    // a voice sound started in this update: no second one
    float hurtSoundTimer = 0.0f;  // seconds; no hurt sound while above 0
    bool attackDone = false;      // an attack action ran; further ones wait for READY
    float attackTimer = 0.0f;     // seconds; the next sight-checked attack waits while above 0
    bool explosionDone = false;   // the body has made its explosion
    bool dropDone = false;        // the death has dealt with the drop
    int32_t attackRange = 0;      // reach within which chasing stops; set by the chase
    float targetDistance = 0.0f;
    sf::Vector3f targetPosition;  // z in entity form
    Entity* target = nullptr;     // not owned: the running level's player, null without one
    float lookTimer = 0.0f;       // seconds until the next look of an enemy not yet alerted

private:
    void CheckDeath();
    void MeasureTarget();
    // The enemy's own frame actions of this update: the general ones before its handler, the
    // fighting ones (READY, REMOVE, PROJECTILE, ATTACK, SOUNDANDATTACK) after it, so that an attack
    // uses the target measured in the same update. Other keywords are left to their executors.
    void ExecuteActions();
    void ExecuteAttackActions();
    // The definition's attack (projectile, hitscan or melee), once until the next READY.
    void Attack();
};
