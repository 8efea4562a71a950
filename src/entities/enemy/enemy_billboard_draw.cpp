#include <cstddef>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/running_level.h"
#include "entities/sprite_yaw.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/texture/texture.h"
#include "world/map.h"

namespace {

// The texture of the previous image; null when the index names none.
Texture* PreviousImageTexture(const Enemy& enemy)
{
    if (enemy.spriteTextures == nullptr || enemy.previousImage < 0)
        return nullptr;
    const auto index = static_cast<std::size_t>(enemy.previousImage);
    return index < enemy.spriteTextures->size() ? (*enemy.spriteTextures)[index].get() : nullptr;
}

}  // namespace

bool EnemyFaceBillboardController::Draw()
{
    if (owner == nullptr)
        return false;
    auto* enemy = dynamic_cast<Enemy*>(owner);
    if (enemy == nullptr || enemy->model != nullptr || enemy->spriteQuad == nullptr)
        return true;
    Map* level = RunningLevel();
    if (level != nullptr)
        level->UpdateLightsToEntity(enemy);

    Mesh& quad = *enemy->spriteQuad;
    // A missing image keeps the one shown before rather than showing nothing. Sprites are drawn
    // with hard pixel edges.
    if (Texture* texture = PreviousImageTexture(*enemy)) {
        texture->setSmooth(false);
        quad.texture = texture;
    }
    quad.position = enemy->position;
    quad.rotation.y = SpriteYawTowardPlayer(enemy->position, RunningPlayer());
    DrawEntitySprite(quad);

    if (level != nullptr)
        level->currentLights = &level->lights.Pointers();
    return true;
}
