/*
 * Places the renderer's camera at the player's eye. The angles come first, the direction vectors
 * are computed from them, and the eye position comes last because the sideways bob moves along the
 * new right vector.
 */
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

namespace {
constexpr float kEyeBelowTop = 10.0f;  // the eye sits this far below the player's height
}  // namespace

void Player::UpdateCamera(float)
{
    if (!gRenderer || gRenderer->sequenceCamera)
        return;
    Renderer& camera = *gRenderer;
    const Weapon* weapon = WeaponInHand(this);
    // The weapon's kick is added to the camera only, so the player's own rotation never gathers it
    // up.
    camera.pitch = rotation.x + (weapon ? weapon->kickPitch : 0.0f);
    camera.yaw = rotation.y + (weapon ? weapon->kickYaw : 0.0f);
    camera.roll = rotation.z + tilt;
    const CameraVectors vectors = ComputeCameraVectors(camera.pitch, camera.yaw);
    camera.forward = vectors.forward;
    camera.right = vectors.right;

    const Map* map = RunningLevel();
    const float unit = map ? map->worldScale : 1.0f;
    // At scale 1 a height of 42 puts the eye 32 above the feet.
    Vector3 eye{position.x, position.y + height - kEyeBelowTop * unit, position.z};
    const bool bob = gSettings && gSettings->movebob && !(map && map->playerRetro);
    if (bob) {
        eye[0] += bobSide * camera.right[0] * unit;
        eye[1] += (landingDip + deathDrop) * unit + 2.0f * unit * breath + 2.0f * unit * bobVertical;
        eye[2] += bobSide * camera.right[2] * unit;
    } else {
        eye[1] += deathDrop;
    }
    camera.cameraPosition = eye;
}
