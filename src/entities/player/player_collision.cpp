// The player's body in the level: pushed out of shapes, standing on the floor below, stopped by
// the ceiling above, falling, jumping and landing. What it touches is player_touch.cpp's.
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>

#include "core/math/object_math.h"
#include "core/settings/settings.h"
#include "entities/build/player_build_controller.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_input_keys.h"
#include "entities/player/player_sounds.h"
#include "entities/player/player_touch.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "media/renderer/renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kGroundReach = 256.0f;
constexpr float kDeepGroundReach = 8192.0f;
constexpr float kCeilingReach = 128.0f;
constexpr float kNoCeiling = 4096.0f;
constexpr float kSurfaceGap = 0.1f;
constexpr float kFootprint = 0.9f;     // share of the radius the ground probe is thick
constexpr float kClimbSpeed = 128.0f;  // units per second the feet rise onto a step
constexpr float kFlySpeed = 64.0f;     // units per second up or down in build mode
constexpr float kHardLandingDip = -6.0f;
constexpr float kDipSpeed = 64.0f;  // units per second
constexpr float kNotScripted = 999999.0f;

bool Noclip()
{
    return gSettings && gSettings->noclip;
}

// Build mode flies while it is switched on; switched off, the player walks and falls again.
bool Flying(const Player& player)
{
    return player.buildController != nullptr && player.buildController->active;
}

CollisionRayHit Probe(CollisionWorld& world, sf::Vector3f from, sf::Vector3f to, float radius)
{
    using namespace Collision;
    return world.RayCast(from, to, radius, kGroupMapGeometry, kGroupEnemies, kGroupDecorations, kGroupSpecialGeometry,
                         false, -1, nullptr);
}

// Only living scripted objects have a distance worth knowing; the use search and the level's order
// read it. A dead one counts as out of reach, rather than keeping the distance it had when alive.
void MeasureScriptedObjects(const Player& player, Map& map)
{
    for (const auto& entity : map.entities) {
        const sf::Vector3f at{entity->position.x, entity->position.y, -entity->position.z};
        const bool measured = entity->hasScript && entity->health > 0;
        entity->lastViewDistance = measured ? Distance(at, player.position) : kNotScripted;
    }
}

struct Footing {
    float floor = 0.0f;
    float ceiling = kNoCeiling;
    bool onSlope = false;
};

// The floor below and the ceiling above, probed from just over a climbable step.
Footing ProbeFooting(Player& player, CollisionWorld& world)
{
    Footing footing;
    const sf::Vector3f& p = player.position;
    const sf::Vector3f start{p.x, p.y + static_cast<float>(world.stepHeight) + 1.0f, p.z};
    const SolidCleared cleared(player);
    const CollisionRayHit ground =
        Probe(world, start, start - sf::Vector3f(0.0f, kGroundReach, 0.0f), kFootprint * player.radius);
    if (ground.hit) {
        footing.floor = ground.point.y + kSurfaceGap;
        const int32_t type = ground.shape ? ground.shape->type : 0;
        footing.onSlope = type == Collision::kTypeSlope || type == Collision::kTypeCornerSlope;
    } else {
        // Far above anything: the floor is wherever the fall ends.
        const CollisionRayHit deep =
            Probe(world, start, start - sf::Vector3f(0.0f, kDeepGroundReach, 0.0f), kFootprint * player.radius);
        footing.floor = deep.hit ? deep.point.y + kSurfaceGap : 0.0f;
        player.floorHeight = footing.floor;
    }
    const CollisionRayHit above = Probe(world, start, start + sf::Vector3f(0.0f, kCeilingReach, 0.0f), 0.0f);
    footing.ceiling = above.hit ? above.point.y - kSurfaceGap : kNoCeiling;
    return footing;
}

void Fly(Player& player, float dt)
{
    if (!gRenderer)
        return;
    const InputState& input = gRenderer->input;
    if (PlayerKeys::Held(input, sf::Keyboard::Space))
        player.position.y += kFlySpeed * dt;
    if (PlayerKeys::Held(input, sf::Keyboard::LShift))
        player.position.y -= kFlySpeed * dt;
}

// Gravity, a rise stopped by a ceiling within two steps, and landing.
void MoveVertically(Player& player, float dt, float unit)
{
    if (Flying(player)) {
        Fly(player, dt);
    } else {
        const float gravity = gSettings ? gSettings->gravity : 970.0f;
        player.verticalVelocity -= unit * gravity * dt;
        const float dy = player.verticalVelocity * dt;
        const float room = player.ceilingHeight - player.position.y - player.height;
        if (player.verticalVelocity > 0.0f && room <= 2.0f * dy)
            player.verticalVelocity = 0.0f;
        else
            player.position.y += dy;
    }
    if (player.position.y + player.verticalVelocity * dt <= player.floorHeight) {
        if (player.verticalVelocity < player.landingThreshold) {
            player.landingDipTarget = kHardLandingDip;
            PlayPlayerSound(LevelPlayerSound::Land, player.landSound);
        }
        if (!(Noclip() && Flying(player))) {
            player.verticalVelocity = 0.0f;
            player.position.y = player.floorHeight;
        }
        player.jumping = false;
    }
}

}  // namespace

bool PlayerCollisionController::Update(float dt)
{
    auto* player = dynamic_cast<Player*>(owner);
    Map* map = RunningLevel();
    CollisionWorld* world = player && player->shape ? &player->shape->World() : RunningCollisionWorld();
    if (!player || !map || !world)
        return true;
    sf::Vector3f old = player->position;
    MeasureScriptedObjects(*player, *map);

    if (Collision::CollisionShape* shape = player->shape) {
        shape->height = player->height;
        shape->position.y = player->position.y;
        if (!Noclip()) {
            world->ResolveShape(shape, true);
            player->position.x = shape->position.x;
            player->position.z = shape->position.z;
        }
    }

    const Footing footing = ProbeFooting(*player, *world);
    player->ceilingHeight = footing.ceiling;
    if (footing.onSlope || player->floorHeight >= footing.floor)
        player->floorHeight = footing.floor;
    else
        player->floorHeight = std::min(player->floorHeight + kClimbSpeed * dt, footing.floor);
    if (!player->settled) {
        old = player->position;
        player->floorHeight = footing.floor;
    }
    if (footing.floor > player->position.y && player->verticalVelocity < 0.0f) {
        player->floorHeight = footing.floor;
        player->position.y = footing.floor;
    }

    const float unit = map->worldScale;
    MoveVertically(*player, dt, unit);
    if (!Noclip() && player->position.y + player->height + player->verticalVelocity * dt > footing.ceiling) {
        player->verticalVelocity = 0.0f;
        player->landingDip = 0.0f;
        player->landingDipTarget = 0.0f;
        if (player->position.y + player->height > footing.ceiling)
            player->position = old;
    }
    player->landingDip = MoveToward(player->landingDip, player->landingDipTarget, kDipSpeed * unit * dt);
    if (player->landingDip == player->landingDipTarget)
        player->landingDipTarget = 0.0f;

    if (player->health < 1)
        return false;
    TouchLevel(*player, *map);
    return true;
}
