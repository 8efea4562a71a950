#include "entities/enemy/enemy_movement_controller.h"

#include <cmath>

#include "core/math/object_math.h"
#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "world/collision/collision_circle.h"
#include "world/collision/collision_world.h"

namespace {

// A model turns toward where it wants to go at this rate instead of at once.
constexpr float kModelTurnRate = 4.0f;
constexpr float kTouchGap = 0.01f;  // units

bool EnemiesCollide()
{
    return gSettings && gSettings->enemiesCollide;
}

// Grid form of an entity-form point: the collision world's z grows with the map rows.
sf::Vector3f ToGrid(const sf::Vector3f& p)
{
    return {p.x, p.y, -p.z};
}

// Whether the walk's goal is the player: the chase sets the destination to where the player
// stands in every update. Any other goal, also one beyond the player, is not.
bool WalksToThePlayer(const EnemyMovementController& walk, const Collision::CollisionCircle& body)
{
    if (walk.away)
        return false;
    const float dx = walk.destination.x - body.position.x;
    const float dz = walk.destination.z + body.position.z;  // the destination is in entity form
    return dx * dx + dz * dz <= body.radius * body.radius;
}

// How much of a step along the grid-form horizontal direction (dx, dz) the shape may take before
// its circle would overlap the player's. The player's collision pushes the player out of any enemy
// circle it meets while the enemy never gives way, so a chase's last step into the player's circle
// would shove the player without a blow: the chase stops where the two circles touch. Other walks,
// steps that do not bring the two nearer, and circles that do not meet in height are left whole.
float StepShortOfPlayer(const EnemyMovementController& walk, const Collision::CollisionShape& shape, float dx, float dz,
                        float step)
{
    const Player* player = RunningPlayer();
    const auto* body = player ? dynamic_cast<const Collision::CollisionCircle*>(player->shape) : nullptr;
    const auto* own = dynamic_cast<const Collision::CollisionCircle*>(&shape);
    if (!body || !own || !body->enabled || !own->OverlapsInHeight(*body) || !WalksToThePlayer(walk, *body))
        return step;
    const float reach = own->radius + body->radius;
    const float fx = own->position.x - body->position.x;
    const float fz = own->position.z - body->position.z;
    // Where along the step the distance reaches the two radii: a t^2 + 2 b t + c = 0.
    const float a = dx * dx + dz * dz;
    const float b = fx * dx + fz * dz;
    if (!(a > 0.0f) || !(b < 0.0f))
        return step;
    const float c = fx * fx + fz * fz - reach * reach;
    if (c <= 0.0f)
        return 0.0f;
    const float disc = b * b - a * c;
    if (!(disc > 0.0f))
        return step;
    // A hair short of touching, so that rounding never leaves the two overlapping.
    return std::fmin(step, std::fmax((-b - std::sqrt(disc)) / a - kTouchGap, 0.0f));
}

}  // namespace

void EnemyMovementController::SetDestination(float x, float y, float z)
{
    destination = {x, y, z > 0.0f ? -z : z};
    const auto* entity = dynamic_cast<const Entity*>(owner);
    targetDirection = Normalize(destination - (entity ? entity->position : sf::Vector3f()));
}

bool EnemyMovementController::Update(float dt)
{
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (!enemy)
        return true;
    if (!enemy->firstUpdateDone) {
        enemy->floorHeight = enemy->position.y;
        if (enemy->shape)
            enemy->shape->position.y = enemy->position.y;
        enemy->firstUpdateDone = true;
    }
    if (!(speed > 0.0f))
        return true;
    const float step = speed * dt;

    const sf::Vector3f wanted = away ? -targetDirection : targetDirection;
    if (enemy->model)
        currentDirection = Normalize(currentDirection + wanted * (dt * kModelTurnRate));
    else
        currentDirection = wanted;
    if (detourTimer > 0.0f)
        currentDirection = detourDirection;

    if (Collision::CollisionShape* shape = enemy->shape) {
        const float reach = step + enemy->radius;
        const sf::Vector3f from = ToGrid(enemy->position);
        const sf::Vector3f to = from + sf::Vector3f(currentDirection.x * reach, 0.0f, -currentDirection.z * reach);
        CollisionWorld& world = shape->World();
        // Decorations stop a walk; other enemies only when they are to block each other. The
        // own shape is passed over either way (it may itself be filed among what is tested).
        const int32_t enemies = EnemiesCollide() ? Collision::kGroupEnemies : -1;
        const CollisionRayHit hit =
            world.RayCast(from, to, 0.0f, Collision::kGroupDecorations, enemies, -1, -1, false, -1, shape);
        // Blocked, the shape steps back from the obstacle by the whole reach.
        const float along =
            hit.hit ? -reach : StepShortOfPlayer(*this, *shape, currentDirection.x, -currentDirection.z, step);
        world.SetShapePosition(shape, currentDirection.x * along, 0.0f, -currentDirection.z * along, true, false);
    } else {
        enemy->position += currentDirection * step;
    }
    if (detourTimer > 0.0f)
        detourTimer -= dt;
    if (deceleration > 0.0f)
        speed = std::fmax(speed - deceleration * dt, 0.0f);
    return true;
}

bool EnemyMovementController::LateUpdate(float)
{
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (!enemy || !enemy->shape)
        return true;
    Collision::CollisionShape* shape = enemy->shape;
    CollisionWorld& world = shape->World();
    if (enemy->knockbackSpeed != 0.0f) {
        const sf::Vector3f at = ToGrid(enemy->position);
        world.SetShapePosition(shape, at.x, at.y, at.z, true, true);
    }
    world.ResolveShape(shape, true);
    enemy->position = ToGrid(shape->position);
    return true;
}
