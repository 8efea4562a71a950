#include <GL/glew.h>

#include <cmath>

#include "core/math/degrees.h"
#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "world/map.h"

namespace {

float SpriteYaw(const Enemy& enemy)
{
    const Player* player = RunningPlayer();
    if (gSettings != nullptr && gSettings->spritesFacePlayer && player != nullptr)
        // The player keeps z growing with the map row; the owner stores it negated.
        return std::atan2(player->position.x - enemy.position.x, player->position.z + enemy.position.z)
               * kDegreesPerRadian;
    return gRenderer != nullptr ? gRenderer->yaw : 0.0f;
}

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
    quad.rotation.y = SpriteYaw(*enemy);
    const bool lines = gRenderer != nullptr && gRenderer->spriteLines;
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawEntitySprite(quad);
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    if (level != nullptr)
        level->currentLights = &level->lights.Pointers();
    return true;
}
