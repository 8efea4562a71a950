// Moving, turning and pushing the player. A moved player starts its next wall sweep where it was
// put, so that the sweep does not pull it back, and a scene over the level lets the level update
// once more to show it. Values that are not finite are refused: a NaN player would make every
// view distance NaN, and the level sorts its objects by them.
#include <cmath>
#include <string>
#include <vector>

#include "core/math/saturating_int.h"
#include "core/vars/numbers.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "frontend/game_state_vn.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/player_command_parts.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kCell = 64.0f;

float Floored(float value)
{
    return static_cast<float>(SaturatingInt32(std::floor(value)));
}

void LetSceneShowLevel()
{
    if (VNState)
        VNState->worldUpdated = false;
}

void PlacePlayer(Player& player, sf::Vector3f position)
{
    player.position = position;
    player.previousPosition = position;
    if (CollisionWorld* world = RunningCollisionWorld(); world && player.shape)
        world->SetShapePosition(player.shape, position.x, position.y, position.z, false, true);
    LetSceneShowLevel();
}

}  // namespace

void MovePlayer(Player& player, const std::vector<std::string>& arguments)
{
    const std::string& word = arguments[0];
    // Words come as x, row, height; the player's position is (x, height, row).
    const float x = TextToFloat(arguments[1]);
    const float row = TextToFloat(arguments[2]);
    const float height = TextToFloat(arguments[3]);
    sf::Vector3f position = player.position;
    const bool relative = word != "move" && arguments.size() > 4 && arguments[4] == "1";
    if (word == "move")
        position += {Floored(x), Floored(height), Floored(row)};
    else if (relative)
        position += {x * kCell, height * kCell, row * kCell};
    else if (word == "position")
        position = {x * kCell, height * kCell, row * kCell};
    else  // "teleport": the centre of the cell, on the storey's floor
        position = {Floored(x) * kCell + kCell / 2, Floored(height) * kCell, Floored(row) * kCell + kCell / 2};
    // A huge number may also overflow on the way.
    if (!AllFinite({x, row, height, position.x, position.y, position.z}, "player " + word))
        return;
    PlacePlayer(player, position);
}

void TurnPlayer(Player& player, const std::vector<std::string>& arguments)
{
    const float pitch = TextToFloat(arguments[1]);
    const float yaw = TextToFloat(arguments[2]);
    if (!AllFinite({pitch, yaw}, "player rotation"))
        return;
    player.rotation.x = pitch;
    player.rotation.y = yaw;
    LetSceneShowLevel();
}

void PushPlayer(Player& player, const std::vector<std::string>& arguments)
{
    const std::string& how = arguments[1];
    if (how != "add" && how != "set")
        return;
    if (arguments.size() < 5) {
        NotEnoughParameters("player velocity " + how);
        return;
    }
    const float vx = TextToFloat(arguments[2]);
    const float vy = TextToFloat(arguments[3]);
    const float vz = TextToFloat(arguments[4]);
    const bool add = how == "add";
    const float pushX = add ? player.pushVelocity.x + vx : vx;
    const float pushZ = add ? player.pushVelocity.z + vy : vy;
    const float vertical = add ? player.verticalVelocity + vz : vz;
    if (!AllFinite({vx, vy, vz, pushX, pushZ, vertical}, "player velocity"))
        return;
    player.pushVelocity.x = pushX;
    player.pushVelocity.z = pushZ;
    player.verticalVelocity = vertical;
}
