#include <cmath>

#include "core/math/degrees.h"
#include "entities/enemy/custom_model_texture.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/state_frames.h"
#include "media/models/model.h"
#include "media/models/model_info.h"
#include "world/map.h"

namespace {

enum RotationMode : int32_t { kFaceMotion = 0, kFacePlayer = 1, kKeep = 2, kFixed = 3 };
constexpr float kQuarterTurn = 90.0f;

// The model's yaw of the owner's rotation mode, kept in the owner between draws.
void ChooseModelYaw(Enemy& enemy)
{
    const sf::Vector3f& p = enemy.position;
    switch (enemy.rotationMode) {
        case kFaceMotion: {
            // Turned by the way it moved since the last turn; standing still keeps the heading.
            sf::Vector3f& last = enemy.modelLastPosition;
            if (enemy.kind == EntityKind::kEnemy && (p.x != last.x || p.z != last.z)) {
                enemy.modelYaw = std::atan2(p.x - last.x, last.z - p.z) * kDegreesPerRadian - kQuarterTurn;
                last = p;
            } else if (enemy.kind == EntityKind::kDecoration) {
                enemy.modelYaw = enemy.rotation.y;
            }
            break;
        }
        case kFacePlayer:
            if (const Player* player = RunningPlayer())
                enemy.modelYaw =
                    std::atan2(player->position.x - p.x, player->position.z + p.z) * kDegreesPerRadian
                    - kQuarterTurn;
            break;
        case kFixed:
            enemy.modelYaw = enemy.fixedYaw;
            break;
        default:
            break;
    }
}

// The turn added on top of the mode's yaw: an enemy model's own yaw from its definition, or the
// fixed yaw of the frame actions (already the whole yaw in the fixed mode).
float YawOffset(const Enemy& enemy, const Model& model)
{
    const bool fixedOnTop = enemy.fixedYawSet && enemy.rotationMode != kFixed;
    if (enemy.kind == EntityKind::kEnemy && model.definition != nullptr && !enemy.fixedYawSet)
        return model.definition->yawOffset;
    return fixedOnTop ? enemy.fixedYaw : 0.0f;
}

// The current frame's rate times the time spent in it: how far the model has come from the
// previous image toward the current one.
float BlendFactor(const Enemy& enemy)
{
    if (enemy.currentState == nullptr)
        return 0.0f;
    const float rate = enemy.firstFrameAtStateRate ? enemy.currentState->rate
                                                   : StateFrameAt(*enemy.currentState, enemy.frameIndex).rate;
    return rate * enemy.frameTimer;
}

}  // namespace

bool EnemyModelController::Draw()
{
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (enemy == nullptr || enemy->model == nullptr)
        return true;
    enemy->WearModelLook();
    Model& model = *enemy->model;
    Map* level = RunningLevel();
    if (level != nullptr)
        level->UpdateLightsToEntity(enemy);

    model.position = {enemy->position.x, enemy->position.y, -enemy->position.z};
    model.offset = enemy->modelOffset;
    ChooseModelYaw(*enemy);
    model.rotation.y = enemy->modelYaw + YawOffset(*enemy, model);

    // Only MD3 and imported models have meshes to put textures on.
    if (ModelMeshes(model) != nullptr) {
        if (enemy->customTexture)
            ApplyCustomTextureMaps(model, FindCustomTextureMaps(model, enemy->customTextureName));
        else
            RestoreLoadedMaps(model);
    }

    model.DrawFrame(enemy->previousImage, enemy->image, BlendFactor(*enemy));

    if (level != nullptr)
        level->currentLights = &level->lights.Pointers();
    return true;
}
