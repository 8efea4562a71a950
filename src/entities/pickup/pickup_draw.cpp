#include <cmath>

#include "core/math/degrees.h"
#include "core/settings/settings.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/pickup/pickup.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/lights/lit_sprite.h"
#include "media/models/model.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

namespace {

float SpriteYaw(const Pickup& pickup)
{
    const Player* player = pickup.player;
    if (gSettings && gSettings->spritesFacePlayer && player)
        // The player keeps z growing with the map rows; the pickup stores it negated.
        return std::atan2(player->position.x - pickup.position.x, player->position.z + pickup.position.z)
               * kDegreesPerRadian;
    return gRenderer ? gRenderer->yaw : 0.0f;
}

}  // namespace

void Pickup::Draw()
{
    Map* level = RunningLevel();
    if (level)
        level->UpdateLightsToEntity(this);
    if (model) {
        model->position = {position.x, position.y, -position.z};
        // A pickup never runs the state update, so these are what its creator or a script left;
        // the model passes over frames it does not have.
        model->DrawFrame(previousImage - 1, image - 1, frameTimer);
    } else if (quad) {
        quad->position = position;
        quad->rotation.y = SpriteYaw(*this);
        DrawEntitySprite(*quad);
    }
    if (level)
        level->currentLights = &level->lights.Pointers();
}
