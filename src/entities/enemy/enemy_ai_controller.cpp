#include "entities/enemy/enemy_ai_controller.h"

#include <cmath>
#include <utility>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/player/player.h"
#include "entities/running_level.h"

namespace {

bool IsDeathState(const std::string& name)
{
    // "XDEATH" contains "DEATH"; listed for what it means rather than what it adds.
    for (const char* word : {"DEATH", "XDEATH", "DEAD"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

}  // namespace

EnemyAIController::EnemyAIController(std::string name) : EntityController(std::move(name))
{
    attackTimer = 1.0f + 0.01f * static_cast<float>(RandomPercent());
    lookTimer = 0.005f * static_cast<float>(RandomPercent());
}

void EnemyAIController::CheckDeath()
{
    auto* enemy = static_cast<Enemy*>(owner);
    if (enemy->deathStarted && enemy->health > 0) {
        enemy->deathStarted = false;  // revived: it may die again
    } else if (!enemy->deathStarted && enemy->health <= 0) {
        if (!enemy->currentState || !IsDeathState(enemy->currentState->name))
            enemy->ChangeState("DEATH");
        enemy->deathStarted = true;
    }
}

void EnemyAIController::MeasureTarget()
{
    const auto* enemy = static_cast<const Enemy*>(owner);
    // Taken afresh each time rather than kept from the first: the target is always the player,
    // and a kept pointer would outlive a player that a loaded game replaces.
    target = RunningPlayer();
    if (!target)
        return;
    targetPosition = target->position;
    if (target->kind == EntityKind::kPlayer)
        targetPosition.z = -targetPosition.z;
    const sf::Vector3f d = targetPosition - enemy->position;
    targetDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool EnemyAIController::Update(float dt)
{
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (!enemy || (gSettings && !gSettings->aiEnabled) || enemy->removed)
        return true;
    CheckDeath();
    if (enemy->currentState && enemy->currentState->name.rfind("CHASE", 0) == 0)
        alerted = true;
    soundStarted = false;
    ExecuteActions();
    if (enemy->currentState) {
        MeasureTarget();
        // Without a player there is nothing to act against; the timers still run.
        if (target && enemy->currentState->handler)
            enemy->currentState->handler(enemy, dt);
        lookTimer -= dt;
        if (alerted)
            attackTimer = std::fmax(attackTimer - dt, 0.0f);
        hurtSoundTimer = std::fmax(hurtSoundTimer - dt, 0.0f);
    }
    ExecuteAttackActions();
    return true;
}
