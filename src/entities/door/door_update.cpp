// The door's motion: the collision box made on the first update, the leaf sliding, lifting or
// swinging toward its target, and the closing once the time is up and the player has gone.
#include <algorithm>
#include <cmath>

#include "entities/door/door.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kSlideSpeed = 256.0f;    // units per second
constexpr float kSwingSpeed = 480.0f;    // degrees per second
constexpr float kCloseDistance = 96.0f;  // the player must be further away for the door to close
constexpr float kBoxThickness = DoorLeaf::kThickness;

// Steps toward the target without passing it.
float Approach(float value, float target, float step)
{
    if (value < target)
        return std::min(value + step, target);
    if (value > target)
        return std::max(value - step, target);
    return value;
}

}  // namespace

void Door::Update(float dt)
{
    if (!placed) {
        cellX = static_cast<int32_t>(std::floor(position.x / 64.0f));
        cellZ = static_cast<int32_t>(std::floor(-position.z / 64.0f));
        closedPosition = position;
        MakeCollisionBox();
        // Its nearest lights are known before it is first drawn; the level's list is current again.
        if (Map* level = RunningLevel()) {
            level->UpdateLightsToEntity(this);
            level->currentLights = &level->lights.Pointers();
        }
        placed = true;
    }
    bool moved = false;
    if (!open) {
        openTimer = 0.0f;
        moved = MoveLeaf(dt);
        if (closing && position == closedPosition) {
            SetCellCode(ClosedCode());
            closing = false;
        }
    } else {
        if (!stayOpen)
            openTimer -= dt;
        if (openTimer <= 0.0f) {
            openTimer = 0.0f;
            const Player* player = RunningPlayer();
            const sf::Vector3f here{position.x, position.y, -position.z};
            if (!player || Distance(here, player->position) > kCloseDistance)
                Close();
        }
        moved = MoveLeaf(dt);
    }
    if (type == DoorType::kSwing) {
        Swing(dt);
    } else if (moved || position != closedPosition) {
        // Also on the update that arrives at the closed place, so that the box ends there too.
        FollowWithBox();
    }
}

bool Door::MoveLeaf(float dt)
{
    if (type == DoorType::kSwing)
        return false;
    const sf::Vector3f before = position;
    const float step = kSlideSpeed * dt;
    if (type == DoorType::kLift)
        position.y = Approach(position.y, closedPosition.y + openDistance, step);
    else if (baseYaw == 0.0f)
        position.x = Approach(position.x, closedPosition.x - openDistance, step);
    else
        position.z = Approach(position.z, closedPosition.z - openDistance, step);
    return position != before;
}

void Door::MakeCollisionBox()
{
    CollisionWorld* world = RunningCollisionWorld();
    if (!world)
        return;
    const float x = position.x, y = position.y - 32.0f, z = -position.z;  // the collision world's z
    const bool alongX = baseYaw == 0.0f;
    Collision::CollisionPolygon* box = nullptr;
    if (type == DoorType::kSwing) {
        // The origin sits on the hinge, so that turning the box turns it about the hinge.
        box = alongX ? world->AddBox(x - 20.0f, y, z, 40.0f, kBoxThickness, 56.0f, Collision::kGroupMapGeometry, 20.0f,
                                     0.0f)
                     : world->AddBox(x, y, z + 20.0f, kBoxThickness, 40.0f, 56.0f, Collision::kGroupMapGeometry, 0.0f,
                                     -20.0f);
    } else {
        box = alongX ? world->AddBox(x, y, z, 64.0f, kBoxThickness, 64.0f, Collision::kGroupMapGeometry, 0.0f, 0.0f)
                     : world->AddBox(x, y, z, kBoxThickness, 64.0f, 64.0f, Collision::kGroupMapGeometry, 0.0f, 0.0f);
    }
    box->owner = this;
    box->decalFlag = false;
    shape = box;
}

void Door::FollowWithBox()
{
    CollisionWorld* world = RunningCollisionWorld();
    if (world && shape)
        world->SetShapePosition(shape, position.x, position.y - 32.0f, -position.z, true, true);
}

void Door::Swing(float dt)
{
    if (angle == targetAngle)
        return;
    angle = Approach(angle, targetAngle, kSwingSpeed * dt);
    if (shape)
        shape->Rotate(angle, 0.0f, 0.0f, 0.0f);
}
