// Walking along the view: the wanted speeds eased in, turned by the yaw, with the push velocity of
// knockback and explosions added and damped.
#include <algorithm>
#include <cmath>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/running_level.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kEasing = 8.0f;            // full speed in an eighth of a second
constexpr float kDampingGravity = 970.0f;  // the gravity the push damping is tuned for
constexpr float kDamping = 2.5f;
constexpr float kSlowPush = 20.0f;  // below this the push runs out linearly

}  // namespace

bool PlayerMovementController::Update(float dt)
{
    auto* player = dynamic_cast<Player*>(owner);
    if (!started && player) {
        input = dynamic_cast<PlayerInputController*>(player->GetController("PLAYERINPUT"));
        maxSpeed = player->moveSpeed;
        started = true;
    }
    // The speed scale lives with the input; without it there is nothing to walk by.
    if (!player || !input)
        return true;

    smoothStrafe = MoveToward(smoothStrafe, player->inputStrafe, maxSpeed * kEasing * dt);
    smoothForward = MoveToward(smoothForward, player->inputForward, maxSpeed * kEasing * dt);
    float a = smoothStrafe;
    float b = smoothForward;
    const float length = std::sqrt(a * a + b * b);
    const float limit = maxSpeed * input->speedScale;
    if (length > limit) {
        if (length != 0.0f) {
            a /= length;
            b /= length;
        }
        a *= limit;
        b *= limit;
    }

    const float r = yaw * kDegreesToRadians;
    const float r2 = r + kQuarterTurnRadians;
    velocity = {std::cos(r2) * b + std::cos(r) * a, 0.0f, -(std::sin(r) * a + std::sin(r2) * b)};

    sf::Vector3f& push = player->pushVelocity;
    player->position.x += (velocity.x + push.x) * dt;
    player->position.y += push.y * dt;
    push.y = 0.0f;
    player->position.z += (velocity.z + push.z) * dt;

    const float gravity = std::max(gSettings ? gSettings->gravity : kDampingGravity, 1.0f);
    const float damping = dt * (kDampingGravity / gravity) * kDamping;
    push.x -= push.x * damping;
    push.z -= push.z * damping;
    if (std::fabs(push.x) < kSlowPush && std::fabs(push.z) < kSlowPush) {
        const Map* map = RunningLevel();
        const float fade = gravity * (map ? map->worldScale : 1.0f) * dt * 0.25f;
        push.x = MoveToward(push.x, 0.0f, fade);
        push.z = MoveToward(push.z, 0.0f, fade);
    }

    if (player->shape)
        player->shape->World().SetShapePosition(player->shape, player->position.x, player->position.y,
                                                player->position.z, true, true);
    return true;
}
