#include "entities/pickup/pickup.h"
#include "entities/running_level.h"
#include "entities/sprite_yaw.h"
#include "media/lights/lit_sprite.h"
#include "media/models/model.h"
#include "world/map.h"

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
        quad->rotation.y = SpriteYawTowardPlayer(position, player);
        DrawEntitySprite(*quad);
    }
    if (level)
        level->currentLights = &level->lights.Pointers();
}
