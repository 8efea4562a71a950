/*
 * Runs the frame actions fired for an enemy, in list order, each opcode going to a helper here or
 * to one of the shared action functions. Number parameters are texts evaluated against the enemy's
 * variables when their action runs, so an action can use what an earlier CHECKPOS in the same list
 * stored. The enemy's z is the negative of the grid's, so code that crosses between the two forms
 * flips its sign.
 */
#include "entities/enemy/enemy_frame_actions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/math/saturating_int.h"
#include "core/text/tokenize.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/models/model.h"
#include "media/models/model_info.h"
#include "script/evaluate_number.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kGridCell = 64.0f;

float Evaluated(Enemy& enemy, const FrameAction& action, std::size_t index)
{
    return EvaluateNumber(&enemy.variables, action.Param(index));
}

// Grid units with six decimals, as scripts compare them, rather than the trimmed number texts.
std::string SixDecimals(float value)
{
    // The longest finite float needs a sign, 39 digits, a point and six decimals, which fits with
    // the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The variables named by the parameters receive column, row and height in that order: a position
// of (96, 32, -160) stores 1.500000, 2.500000 and 0.500000.
void CheckPosition(Enemy& enemy, const FrameAction& action)
{
    SetVariable(&enemy.variables, action.Param(0), SixDecimals(enemy.position.x / kGridCell));
    SetVariable(&enemy.variables, action.Param(1), SixDecimals(-enemy.position.z / kGridCell));
    SetVariable(&enemy.variables, action.Param(2), SixDecimals(enemy.position.y / kGridCell));
}

// Parameters are side, up and forward, turned by the enemy's yaw. At yaw 0, forward 10 adds 10 to
// x and side 10 takes 10 from z. The step is written straight to the position, with no obstacle
// test here.
void Move(Enemy& enemy, const FrameAction& action)
{
    const float side = Evaluated(enemy, action, 0);
    const float up = Evaluated(enemy, action, 1);
    const float forward = Evaluated(enemy, action, 2);
    const float a = enemy.rotation.y * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    enemy.position.x += c * forward + s * side;
    enemy.position.z += s * forward - c * side;
    enemy.position.y += up;
    // The shape has its own position in the collision world, with z negated; without this call it
    // would stay where the enemy was.
    if (Collision::CollisionShape* shape = enemy.shape)
        shape->World().SetShapePosition(shape, enemy.position.x, enemy.position.y, -enemy.position.z, true, true);
}

void SetRotationMode(Enemy& enemy, const FrameAction& action)
{
    const int32_t mode = SaturatingInt32(Evaluated(enemy, action, 0));
    // A mode outside 0 to 3 is ignored and the current one stays.
    if (mode >= 0 && mode <= 3)
        enemy.rotationMode = mode;
}

void AddYaw(Enemy& enemy, const FrameAction& action)
{
    enemy.fixedYaw += Evaluated(enemy, action, 0);
    // The model's own yaw counts once, when the enemy's yaw is first given.
    if (!enemy.fixedYawSet && enemy.ModelDefinition())
        enemy.fixedYaw += enemy.ModelDefinition()->yawOffset;
    // Once this is set, drawing no longer adds the definition's yaw, which is why it was folded in
    // above. From 0 with a model yaw of 90, adding 10 twice gives 100, then 110.
    enemy.fixedYawSet = true;
}

// The actions that change the model; an enemy drawn as a sprite has none to change.
void ModelAction(Enemy& enemy, const FrameAction& action)
{
    // ModelTextureAction dereferences the model without a check, so it relies on this return.
    if (!enemy.model)
        return;
    switch (action.opcode) {
        case ActionOpcode::MODELTEXTURE:
            ModelTextureAction(enemy, action);
            break;
        case ActionOpcode::ROTMODE:
            SetRotationMode(enemy, action);
            break;
        case ActionOpcode::SETYAW:
            // Replaces the whole yaw and leaves the model's own yaw out; a later ADDYAW will not
            // bring it in, as the flag is already set.
            enemy.fixedYaw = Evaluated(enemy, action, 0);
            enemy.fixedYawSet = true;
            break;
        case ActionOpcode::ADDYAW:
            AddYaw(enemy, action);
            break;
        default:
            break;
    }
}

}  // namespace

std::vector<std::string> FrameActionList(const std::string& parameter)
{
    const Tokens words = Tokenize(parameter, ',');
    return {words.begin(), words.end()};
}

float EvaluatedListValue(Enemy& enemy, const std::vector<std::string>& list, std::size_t index)
{
    return index < list.size() ? EvaluateNumber(&enemy.variables, list[index]) : 0.0f;
}

// The player's z already grows with the row, so an enemy position must have its z negated before
// it is passed in.
sf::Vector3f TowardPlayerFrom(const sf::Vector3f& point)
{
    const Player* player = RunningPlayer();
    if (!player)
        return {};
    return Normalize(player->position - point);
}

sf::Vector3f LocalOffsetPoint(const Enemy& enemy, float side, float forward)
{
    // The yaw is negated because z is flipped in grid form. At yaw 0, forward 10 adds 10 to x and
    // side 8 takes 8 from the grid z, before the step toward the player. Callers negate z again to
    // place something in the world.
    const float a = -enemy.rotation.y * kDegreesToRadians;
    const float s = std::sin(a);
    const float c = std::cos(a);
    const sf::Vector3f point(enemy.position.x + c * forward + s * side, enemy.position.y,
                             -enemy.position.z + s * forward - c * side);
    return point + TowardPlayerFrom(point);
}

void EnemyAIController::ExecuteActions()
{
    // The cast is unchecked: the owner must exist and be an Enemy.
    auto& enemy = static_cast<Enemy&>(*owner);
    // By index: an action may make objects, and nothing here changes the enemy's own list.
    for (std::size_t i = 0; i < enemy.actions.size(); ++i) {
        const FrameAction action = enemy.actions[i];
        switch (action.opcode) {
            case ActionOpcode::EXPLOSION:
                // The controller goes along because its explosionDone flag allows one explosion
                // until it is cleared.
                ExplosionAction(enemy, *this, action);
                break;
            case ActionOpcode::SPAWN:
                SpawnAction(enemy, action);
                break;
            case ActionOpcode::PARTICLES:
                ParticlesAction(enemy, action);
                break;
            case ActionOpcode::CUSTOMPARTICLE:
                CustomParticleAction(enemy, action);
                break;
            case ActionOpcode::SETHP:
                // Capped at maxHealth but not at 0, and it bypasses TakeDamage: a value of 0
                // starts no death here, and a later HURT then returns at once.
                enemy.health = std::min(SaturatingInt32(Evaluated(enemy, action, 0)), enemy.maxHealth);
                break;
            case ActionOpcode::HEAL:
                enemy.AddHealth(SaturatingInt32(Evaluated(enemy, action, 0)));
                break;
            case ActionOpcode::HURT:
                // The exact amount, with no roll, but otherwise a full hit: it can push, alert or
                // kill the enemy.
                enemy.TakeDamage(SaturatingInt32(Evaluated(enemy, action, 0)), false, 0);
                break;
            case ActionOpcode::CHECKPOS:
                CheckPosition(enemy, action);
                break;
            case ActionOpcode::MOVE:
                Move(enemy, action);
                break;
            case ActionOpcode::MODELTEXTURE:
            case ActionOpcode::ROTMODE:
            case ActionOpcode::SETYAW:
            case ActionOpcode::ADDYAW:
                ModelAction(enemy, action);
                break;
            default:
                break;
        }
    }
}
