#include "entities/enemy/enemy_state_handlers.h"

#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/enemy/level_tile_ray.h"
#include "entities/enemy/step_toward.h"
#include "entities/factory/map_object_factory.h"
#include "entities/projectile/explosion.h"
#include "entities/object_sound.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kEyeShare = 0.75f;   // of the height: where the enemy looks from
constexpr float kAimRise = 32.0f;    // above the player's feet: what the enemy looks at
constexpr int64_t kRangeSlack = 8;   // reach beyond the attack range that still counts
constexpr float kShortestMelee = 32.0f;
constexpr float kShortestRanged = 2000.0f;
constexpr float kDropDistance = 2.0f;  // a drop or explosion lands this far toward the player
constexpr float kSlideStopSpeed = 1.0f;

float Percent()
{
    return static_cast<float>(RandomPercent());
}

// Grid form, as the casts take it.
sf::Vector3f EyePoint(const Enemy& enemy)
{
    return {enemy.position.x, enemy.position.y + kEyeShare * enemy.height, -enemy.position.z};
}

// Level geometry and decorations block the view; other enemies and the player do not.
bool ShapesBlock(const sf::Vector3f& from, const sf::Vector3f& to)
{
    CollisionWorld* world = RunningCollisionWorld();
    if (!world)
        return false;
    using namespace Collision;
    return world->RayCast(from, to, 0.0f, kGroupMapGeometry, kGroupDecorations, -1, -1, false, -1, nullptr).hit;
}

bool ViewIsClear(Enemy& enemy, const EnemyAIController& ai)
{
    const sf::Vector3f aim(ai.targetPosition.x, ai.targetPosition.y + kAimRise, -ai.targetPosition.z);
    const SolidCleared cleared(enemy);
    return !ShapesBlock(EyePoint(enemy), aim);
}

// d to 1.99 d.
void DrawAttackWait(const Enemy& enemy, EnemyAIController& ai)
{
    ai.attackTimer = enemy.attackDelay + enemy.attackDelay * 0.01f * Percent();
}

void StopWalking(Enemy& enemy)
{
    if (enemy.movement)
        enemy.movement->enabled = false;
}

// Whether the target is within the attack range and its slack.
bool WithinReach(const EnemyAIController& ai)
{
    return static_cast<float>(ai.attackRange + kRangeSlack) > ai.targetDistance;
}

// From the enemy to the player, horizontally, in entity form.
sf::Vector2f TowardPlayer(const Enemy& enemy, const Entity& player)
{
    return {player.position.x - enemy.position.x, -player.position.z - enemy.position.z};
}

void AttackIfInView(Enemy& enemy, EnemyAIController& ai)
{
    if (ai.attackTimer > 0.0f)
        return;
    if (ViewIsClear(enemy, ai))
        enemy.ChangeState("ATTACK");
    else
        DrawAttackWait(enemy, ai);
}

// Alerted and standing: faces the player and attacks within reach, else chases again.
void StandGuard(Enemy& enemy, EnemyAIController& ai)
{
    if (!WithinReach(ai)) {
        enemy.ChangeStateIf("CHASE", "IDLE");
        return;
    }
    if (enemy.model && ai.target) {
        const sf::Vector2f d = TowardPlayer(enemy, *ai.target);
        enemy.rotation.y = static_cast<float>(AngleFromVector(d.x, d.y));
        if (enemy.movement) {
            sf::Vector3f& direction = enemy.movement->currentDirection;
            direction.x = d.x;
            direction.z = d.y;
            direction = Normalize(direction);
        }
    }
    AttackIfInView(enemy, ai);
}

// Not yet alerted: every 0.15 to 0.35 s a look through the tiles, then the shapes.
void LookForPlayer(Enemy& enemy, EnemyAIController& ai)
{
    if (ai.lookTimer > 0.0f)
        return;
    ai.lookTimer = 0.15f + 0.002f * Percent();
    // The look aims at the stored target itself, so later work of this update sees it in grid
    // form and raised.
    ai.targetPosition.z = -ai.targetPosition.z;
    ai.targetPosition.y += kAimRise;
    if (!(FarPlaneDistance() > ai.targetDistance) || ai.targetDistance < static_cast<float>(ai.attackRange))
        return;
    const sf::Vector3f eye = EyePoint(enemy);
    bool blocked = false;
    {
        const SolidCleared cleared(enemy);
        blocked = LevelTileRay(eye, ai.targetPosition).hit || ShapesBlock(eye, ai.targetPosition);
    }
    if (blocked || !enemy.ChangeStateIf("SEE", "IDLE"))
        return;
    ai.attackTimer = 1.0f + 0.01f * Percent();
    if (!ai.soundStarted) {
        PlayObjectSound(enemy.actSound, enemy.position);
        ai.soundStarted = true;
    }
    ai.alerted = true;
}

}  // namespace

void EnemyIdleHandler(Enemy* owner, float)
{
    if (!owner || owner->removed)
        return;
    StopWalking(*owner);
    if (!owner->ai)
        return;
    if (owner->ai->alerted)
        StandGuard(*owner, *owner->ai);
    else
        LookForPlayer(*owner, *owner->ai);
}

void EnemyChaseHandler(Enemy* owner, float)
{
    if (!owner || owner->removed || !owner->ai)
        return;
    EnemyAIController& ai = *owner->ai;
    const float targetRadius = ai.target ? ai.target->radius : 0.0f;
    const float meleeRange = std::max(targetRadius + owner->radius + 1.0f, kShortestMelee);
    const float range = owner->ranged ? std::max(FarPlaneDistance(), kShortestRanged) : meleeRange;
    ai.attackRange = SaturatingInt32(range);
    if (owner->model) {
        const sf::Vector3f direction = owner->movement ? owner->movement->currentDirection : sf::Vector3f();
        owner->rotation.y = static_cast<float>(AngleFromVector(direction.x, direction.z));
    }
    if (EnemyMovementController* movement = owner->movement) {
        movement->enabled = true;
        movement->SetDestination(ai.targetPosition.x, ai.targetPosition.y, ai.targetPosition.z);
        movement->SetSpeed(owner->walkSpeed);
        movement->away = false;
    }
    if (!WithinReach(ai))
        return;
    // A melee enemy within reach stands and fights from IDLE; so does a ranged one that the
    // player has come too close to.
    if (!owner->ranged || meleeRange > ai.targetDistance) {
        owner->ChangeState("IDLE");
        return;
    }
    AttackIfInView(*owner, ai);
}

void EnemyFleeHandler(Enemy* owner, float)
{
    if (!owner || owner->removed || !owner->ai)
        return;
    if (EnemyMovementController* movement = owner->movement) {
        const sf::Vector3f& target = owner->ai->targetPosition;
        movement->enabled = true;
        movement->SetDestination(target.x, target.y, target.z);
        movement->SetSpeed(owner->walkSpeed);
        movement->away = true;
    }
}

void EnemyAttackHandler(Enemy* owner, float)
{
    if (!owner || owner->removed)
        return;
    StopWalking(*owner);
    EnemyAIController* ai = owner->ai;
    if (!ai)
        return;
    DrawAttackWait(*owner, *ai);
    // A model keeps the heading it had; its controller turns it by its own rules.
    if (!owner->model && ai->target) {
        const sf::Vector2f d = TowardPlayer(*owner, *ai->target);
        owner->rotation.y = static_cast<float>(AngleFromVector(d.x, d.y));
    }
}

void EnemyHurtHandler(Enemy* owner, float)
{
    if (!owner || owner->removed)
        return;
    StopWalking(*owner);
}

void EnemyDeathHandler(Enemy* owner, float)
{
    if (!owner || owner->removed)
        return;
    EnemyAIController* ai = owner->ai;
    if (ai && !ai->dropDone) {
        // Types 0 and 6 leave nothing.
        if (owner->dropType != 0 && owner->dropType != 6) {
            const sf::Vector2f step = StepToward(*owner, ai->target);
            if (Map* map = RunningLevel()) {
                Entity* drop =
                    CreateMapObject(*map, owner->dropType, owner->dropIndex, owner->position.x + kDropDistance * step.x,
                                    -(owner->position.z + kDropDistance * step.y));
                if (drop)
                    drop->position.y = owner->position.y;
            }
        }
        ai->dropDone = true;
    }
    if (owner->shape)
        owner->shape->enabled = false;  // the body no longer blocks
}

void EnemyDeadHandler(Enemy* owner, float dt)
{
    if (!owner || owner->removed)
        return;
    if (owner->movement && std::fabs(owner->movement->speed) <= kSlideStopSpeed)
        owner->movement->enabled = false;
    EnemyAIController* ai = owner->ai;
    if (ai && !ai->explosionDone && owner->explosionRadius > 0) {
        const sf::Vector2f step = StepToward(*owner, ai->target);
        if (Map* map = RunningLevel()) {
            Explosion* explosion =
                SpawnExplosion(*map, owner->explosionRadius, nullptr, owner->position.x + kDropDistance * step.x, 0.0f,
                               owner->position.z + kDropDistance * step.y);
            if (explosion)
                explosion->position.y = owner->position.y + 0.5f * std::max(owner->height, explosion->height);
        }
        ai->explosionDone = true;
    }
    // From now on the body gets no AI update: this handler runs once, the frame actions and the
    // timers stop.
    if (ai)
        ai->enabled = false;
    if (Collision::CollisionShape* shape = owner->shape) {
        shape->World().RemoveFromGrid(shape, true);
        owner->shape = nullptr;
    }
    // Runs once, so a model's body loses one update's time; the timer's own rule removes it.
    if (owner->model)
        owner->corpseTimer = std::max(owner->corpseTimer - dt, 0.0f);
    if (owner->removeCorpse)
        owner->removed = true;
}

void EnemyEmptyHandler(Enemy*, float) {}
