#include "entities/enemy/enemy_collision_controller.h"

#include <cmath>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/enemy/level_tile_ray.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kProbeRise = 18.0f;  // probes start this far above the feet, over small steps
constexpr float kStepHeight = 18.0f;
constexpr float kFloorProbeDepth = 256.0f;
constexpr float kClimbSpeed = 64.0f;      // units per second up a step
constexpr float kKnockbackDecay = 64.0f;  // knockback speed lost per second
constexpr float kGravity = 512.0f;
constexpr float kAtRest = -999999.0f;  // vertical speed of an owner that never fell
constexpr float kFastestProbedFall = 2048.0f;
constexpr float kDetourSeconds = 2.0f;
constexpr float kEighthTurn = 0.785375f;  // radians
constexpr float kReenableMargin = 1.2f;  // a thrown shape comes back this far beyond touching the player

// Between entity form and the collision world's form: z changes sign.
sf::Vector3f Flip(const sf::Vector3f& p)
{
    return {p.x, p.y, -p.z};
}

// Turns the horizontal part by a radians; the height stays.
sf::Vector3f TurnHorizontal(const sf::Vector3f& v, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

float Percent()
{
    return static_cast<float>(RandomPercent());
}

// What a bounce keeps of a knockback: 30 to 69.6 %.
float BounceShare()
{
    return 0.3f + 0.004f * Percent();
}

bool EnemiesCollide()
{
    return gSettings && gSettings->enemiesCollide;
}

CollisionWorld* WorldOf(const Enemy& enemy)
{
    return enemy.shape ? &enemy.shape->World() : RunningCollisionWorld();
}

// A cast against the level geometry, decorations, custom-tile shapes and solid blocks, and other
// enemies when they block each other. Grid-form points.
CollisionRayHit CastSolid(CollisionWorld& world, const sf::Vector3f& from, const sf::Vector3f& to,
                          Collision::CollisionShape* ignore)
{
    using namespace Collision;
    return world.RayCast(from, to, 0.0f, kGroupMapGeometry, kGroupDecorations, kGroupSpecialGeometry,
                         kGroupEnemyBarrier, false, EnemiesCollide() ? kGroupEnemies : -1, ignore);
}

// The obstacle ahead, or none: its point and normal in entity form.
struct Obstacle {
    bool hit = false;
    sf::Vector3f point;
    sf::Vector3f normal;
};

Obstacle ProbeAhead(Enemy& enemy, const sf::Vector3f& direction, float reach, float rise)
{
    const sf::Vector3f from = enemy.position + sf::Vector3f(0.0f, kProbeRise, 0.0f);
    const sf::Vector3f to = from + sf::Vector3f(reach * direction.x, rise, reach * direction.z);
    if (CollisionWorld* world = WorldOf(enemy)) {
        const CollisionRayHit hit = CastSolid(*world, Flip(from), Flip(to), enemy.shape);
        if (hit.hit)
            return {true, Flip(hit.point), Flip(hit.normal)};
    }
    // Walls and doors of the tile grid give no normal: the way of travel stands in for it.
    const MapRayHit tile = LevelTileRay(Flip(from), Flip(to));
    if (tile.hit)
        return {true, Flip(tile.point), Normalize(to - from)};
    return {};
}

// Chooses a detour off the obstacle's normal toward the destination (away from it when fleeing)
// and bounces a knockback off along it.
void TurnAway(Enemy& enemy, EnemyMovementController* movement, const Obstacle& obstacle)
{
    const sf::Vector3f& n = obstacle.normal;
    if (n.y < 0.25f && enemy.verticalSpeed > 0.0f) {  // rising into a ceiling
        enemy.verticalSpeed = 0.0f;
        enemy.position.y = obstacle.point.y - enemy.height;
        enemy.knockbackSpeed = std::fabs(enemy.knockbackSpeed) * BounceShare();
    }
    // Without a movement component there is no destination: the tie rule picks side B.
    bool sideA = false;
    if (movement) {
        const sf::Vector3f a = enemy.position + TurnHorizontal(n, -kEighthTurn);
        const sf::Vector3f b = enemy.position + TurnHorizontal(n, kEighthTurn);
        const float toA = Distance(a, movement->destination);
        const float toB = Distance(b, movement->destination);
        sideA = movement->away ? toA > toB : toA < toB;
    }
    const float degrees = sideA ? -45.0f + 0.45f * Percent() : 0.45f * Percent();
    const sf::Vector3f detour = TurnHorizontal(n, degrees * kDegreesToRadians);
    if (movement)
        movement->detourDirection = detour;
    enemy.knockbackSpeed = std::fabs(enemy.knockbackSpeed);
    if (enemy.knockbackSpeed != 0.0f)
        enemy.knockbackDirection = detour;
    enemy.knockbackSpeed *= BounceShare();
    // A detour runs its two seconds out; further blocks only change its direction.
    if (movement && movement->detourTimer <= 0.0f)
        movement->detourTimer = kDetourSeconds;
}

void ProbeFloor(Enemy& enemy)
{
    const sf::Vector3f from = Flip(enemy.position + sf::Vector3f(0.0f, kProbeRise, 0.0f));
    const sf::Vector3f to = from - sf::Vector3f(0.0f, kFloorProbeDepth, 0.0f);
    if (CollisionWorld* world = WorldOf(enemy)) {
        const CollisionRayHit hit = CastSolid(*world, from, to, EnemiesCollide() ? enemy.shape : nullptr);
        if (hit.hit) {
            // A top less than a step above the feet is floor (one exactly a step up is not);
            // anything higher is a wall to walk around, not to stand on.
            const float top = hit.shape->position.y + hit.shape->height;
            if (enemy.position.y > top - kStepHeight)
                enemy.floorHeight = hit.point.y;
            return;
        }
    }
    const MapRayHit tile = LevelTileRay(from, to);
    enemy.floorHeight = tile.hit ? tile.point.y : 0.0f;
}

void SlideKnockback(Enemy& enemy, float dt)
{
    if (enemy.knockbackSpeed == 0.0f)
        return;
    enemy.position += enemy.knockbackDirection * (enemy.knockbackSpeed * dt);
    const float decay = kKnockbackDecay * dt;
    enemy.knockbackSpeed = enemy.knockbackSpeed > 0.0f ? std::fmax(enemy.knockbackSpeed - decay, 0.0f)
                                                       : std::fmin(enemy.knockbackSpeed + decay, 0.0f);
}

// A thrown object's shape starts disabled so that it leaves the player's body first.
void ReenableAwayFromPlayer(Enemy& enemy)
{
    if (!enemy.shape)
        return;
    const Player* player = RunningPlayer();
    if (player && player->shape) {
        const float clear = kReenableMargin * (static_cast<float>(PlayerStartValues.collisionRadius) + enemy.radius);
        if (!(Distance(enemy.shape->position, player->shape->position) > clear))
            return;
    }
    enemy.shape->enabled = true;
}

void ApplyGravity(Enemy& enemy, float dt)
{
    if (!(enemy.verticalSpeed > kAtRest))
        return;
    if (enemy.verticalSpeed != 0.0f)
        enemy.position.y += enemy.verticalSpeed * dt;
    enemy.verticalSpeed -= kGravity * dt;
    if (enemy.position.y <= enemy.floorHeight) {
        enemy.verticalSpeed = 0.0f;
        enemy.position.y = enemy.floorHeight;
    }
}

}  // namespace

bool EnemyCollisionController::Update(float dt)
{
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (!enemy)
        return true;
    // A missing movement component stands for one at rest: speed 0, no direction.
    EnemyMovementController* movement = enemy->movement;
    Collision::CollisionShape* shape = enemy->shape;

    if (enemy->knockbackSpeed != 0.0f && shape) {
        CollisionWorld& world = shape->World();
        const sf::Vector3f at = Flip(enemy->position);
        world.SetShapePosition(shape, at.x, at.y, at.z, true, true);
        world.ResolveShape(shape, true);
    }

    const float walkSpeed = movement ? movement->speed : 0.0f;
    const bool knocked = enemy->knockbackSpeed != 0.0f;
    const sf::Vector3f direction =
        knocked ? enemy->knockbackDirection : (movement ? movement->currentDirection : sf::Vector3f());
    const float speed = std::fabs(walkSpeed) > std::fabs(enemy->knockbackSpeed) ? walkSpeed : enemy->knockbackSpeed;
    const float reach = speed * dt + enemy->radius;
    const float rise = std::fabs(enemy->verticalSpeed) < kFastestProbedFall ? enemy->verticalSpeed * dt : 0.0f;
    const Obstacle obstacle = ProbeAhead(*enemy, direction, reach, rise);
    if (obstacle.hit)
        TurnAway(*enemy, movement, obstacle);

    if (probeCounter == 3)
        ProbeFloor(*enemy);

    if (enemy->position.y > enemy->floorHeight && enemy->verticalSpeed == kAtRest)
        enemy->verticalSpeed = 0.0f;  // the floor fell away: the fall begins
    if (enemy->position.y < enemy->floorHeight)
        enemy->position.y = std::fmin(enemy->position.y + kClimbSpeed * dt, enemy->floorHeight);

    SlideKnockback(*enemy, dt);
    ReenableAwayFromPlayer(*enemy);
    ApplyGravity(*enemy, dt);
    if (enemy->shape)
        enemy->shape->position.y = enemy->position.y;
    probeCounter = (probeCounter + 1) % 4;
    return true;
}
