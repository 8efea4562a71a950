// The enemy's fighting actions, run after its state handler so that an attack aims at the target
// measured in the same update: arming, leaving the level, aimed projectiles and the attack itself
// (a projectile, a hitscan shot with a hit chance, or a melee blow).
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/vars/numbers.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/projectile/projectile.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "media/mesh/mesh.h"
#include "script/evaluate_number.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kProjectileSize = 8.0f;
constexpr float kAimedSpeed = 800.0f;     // length of an aimed direction before it is normalised
constexpr float kHalfTurn = 3.1415f;      // an absolute angle counts from the lower rows
constexpr float kAimHeightShare = 0.75f;  // of the player's height: where shots aim
constexpr float kEyeShare = 0.75f;        // of the enemy's height: where a hitscan shot starts
constexpr float kAimRise = 32.0f;         // a hitscan shot aims this far above the player's feet
constexpr float kKnockbackScale = 32.0f;
constexpr float kLongestAimError = 500.0f;  // the aim error stops growing at this distance
constexpr double kSureHit = 3.0;            // a hitscan roll at or below this may hit
constexpr int64_t kRangeSlack = 8;          // reach beyond the attack range that still counts
constexpr float kFacingCone = 0.5f;         // cosine: a model enemy strikes within about 60 degrees

float Percent()
{
    return static_cast<float>(RandomPercent());
}

void Launch(Enemy& enemy, const sf::Vector3f& direction, float startHeight)
{
    Map* map = RunningLevel();
    if (!map)
        return;
    auto projectile = std::make_unique<Projectile>(enemy.projectileTexture, kProjectileSize, enemy.projectileSpeed,
                                                   static_cast<float>(enemy.damage));
    projectile->direction = Normalize(direction);
    projectile->shooterMapCode = enemy.mapCode;
    projectile->position = {enemy.position.x, startHeight, enemy.position.z};
    projectile->target = RunningPlayer();
    projectile->owner = &enemy;
    projectile->shooterId = enemy.id;
    projectile->shooterDefinition = enemy.definitionIndex;
    if (enemy.unlitProjectiles && projectile->quad)
        projectile->quad->lit = false;
    map->projectiles.push_back(std::move(projectile));
}

// The push of a landed blow joins this update's other pushes as their mean, so that several
// enemies striking at once do not throw the player across the room.
void PushPlayer(const Enemy& enemy, Player& player)
{
    const sf::Vector3f u = Normalize({player.position.x - enemy.position.x, player.position.y - enemy.position.y,
                                      -player.position.z - enemy.position.z});
    const float force = static_cast<float>(enemy.damage) * kKnockbackScale * enemy.knockbackFactor;
    const sf::Vector3f sample(u.x * force, u.y * force, -u.z * force);
    const int32_t n = ++player.impulseSamples;
    player.impulse = (static_cast<float>(n - 1) * player.impulse + sample) / static_cast<float>(n);
}

void LandBlow(const Enemy& enemy, Player& player)
{
    player.TakeDamage(enemy.damage, true);
    PushPlayer(enemy, player);
}

void ProjectileAttack(Enemy& enemy, const EnemyAIController& ai, const Player& player)
{
    sf::Vector3f aim = ai.targetPosition;
    if (const float s = enemy.aimSpread; s > 0.0f) {
        const float distance = std::fmin(Distance(enemy.position, aim), kLongestAimError);
        const float lo = -s * (0.25f + 0.0015f * distance);
        const float hi = -lo;
        const float yLo = -s * (0.1f + 0.0006f * distance);
        const float yHi = -yLo;
        aim.x += lo + (hi - lo) * 0.01f * Percent();
        aim.y += yLo + (yHi - yLo) * 0.01f * Percent();
        aim.z += lo + (hi - lo) * 0.01f * Percent();
    }
    const float start = enemy.projectileHeight * enemy.height + enemy.position.y;
    const float aimHeight = aim.y + kAimHeightShare * player.height;
    Launch(enemy, {aim.x - enemy.position.x, aimHeight - start, aim.z - enemy.position.z}, start);
}

// Only level geometry, decorations and custom-tile shapes stand in the way: other enemies do not.
bool ShotIsClear(Enemy& enemy, const EnemyAIController& ai)
{
    CollisionWorld* world = RunningCollisionWorld();
    if (!world)
        return true;
    const sf::Vector3f from(enemy.position.x, enemy.position.y + kEyeShare * enemy.height, -enemy.position.z);
    const sf::Vector3f to(ai.targetPosition.x, ai.targetPosition.y + kAimRise, -ai.targetPosition.z);
    const SolidCleared cleared(enemy);
    using namespace Collision;
    return !world
                ->RayCast(from, to, 0.0f, kGroupMapGeometry, kGroupDecorations, kGroupSpecialGeometry, -1, false, -1,
                          nullptr)
                .hit;
}

void HitscanAttack(Enemy& enemy, const EnemyAIController& ai, Player& player)
{
    // A walking player is harder to hit. In double, so that the standing player's 76 hits of 100
    // are not lost to float rounding at the edge.
    double k = 4.0;
    if (player.inputStrafe != 0.0f || player.inputForward != 0.0f)
        k = 5.0 + 0.01 * RandomPercent();
    const double roll = RandomPercent() * k * 0.01;
    if (roll <= kSureHit && ShotIsClear(enemy, ai))
        LandBlow(enemy, player);
}

bool FacesTarget(const Enemy& enemy, const EnemyAIController& ai)
{
    const float a = enemy.rotation.y * kDegreesToRadians;
    const sf::Vector3f t = Normalize(ai.targetPosition - enemy.position);
    return t.x * std::cos(a) + t.z * std::sin(a) > kFacingCone;
}

void MeleeAttack(const Enemy& enemy, const EnemyAIController& ai, Player& player)
{
    if (!(static_cast<float>(ai.attackRange + kRangeSlack) > ai.targetDistance))
        return;
    // A sprite always faces the player; a model strikes only where it looks.
    if (enemy.model && !FacesTarget(enemy, ai))
        return;
    LandBlow(enemy, player);
}

void LaunchAimed(Enemy& enemy, const EnemyAIController& ai, const FrameAction& action)
{
    if (!enemy.ranged || !enemy.firesProjectiles || !enemy.projectileTexture)
        return;
    const sf::Vector3f& target = ai.targetPosition;
    const float base = std::atan2(enemy.position.x - target.x, enemy.position.z - target.z);
    const float a = EvaluateNumber(&enemy.variables, action.Param(0)) * kDegreesToRadians
                    + (action.Param(1) == "1" ? kHalfTurn : base);
    sf::Vector3f direction(-kAimedSpeed * std::sin(a), 0.0f, -kAimedSpeed * std::cos(a));
    const float heightOffset = action.Param(2) == "player" ? target.y : TextToFloat(action.Param(2));
    if (action.HasParam(3)) {
        if (const float s = TextToFloat(action.Param(3)); s > 0.0f) {
            direction.x += 0.02f * s * Percent() - s;
            direction.y = -0.4f * s + 0.008f * s * Percent();
            direction.z += 0.02f * s * Percent() - s;
        }
    }
    Launch(enemy, direction, enemy.projectileHeight * enemy.height + enemy.position.y + heightOffset);
}

}  // namespace

void EnemyAIController::Attack()
{
    if (attackDone)
        return;
    auto& enemy = static_cast<Enemy&>(*owner);
    if (Player* player = RunningPlayer()) {
        if (enemy.ranged && enemy.firesProjectiles) {
            if (enemy.projectileTexture)
                ProjectileAttack(enemy, *this, *player);
        } else if (enemy.ranged) {
            HitscanAttack(enemy, *this, *player);
        } else {
            MeleeAttack(enemy, *this, *player);
        }
    }
    // Landed or not, the attack is spent until the next READY, and it is heard.
    attackDone = true;
    if (!soundStarted) {
        PlayObjectSound(enemy.attackSound, enemy.position);
        soundStarted = true;
    }
}

void EnemyAIController::ExecuteAttackActions()
{
    auto& enemy = static_cast<Enemy&>(*owner);
    for (std::size_t i = 0; i < enemy.actions.size(); ++i) {
        const FrameAction action = enemy.actions[i];
        switch (action.opcode) {
            case ActionOpcode::READY:
                soundStarted = false;
                attackDone = false;
                break;
            case ActionOpcode::REMOVE:
                enemy.removed = true;
                return;
            case ActionOpcode::PROJECTILE:
                LaunchAimed(enemy, *this, action);
                break;
            case ActionOpcode::ATTACK:
            case ActionOpcode::SOUNDANDATTACK:
                Attack();
                break;
            default:
                break;
        }
    }
}
