// The weapon in hand on screen: its 3D view model over the level, or its sprite.
#include <GL/glew.h>

#include <GL/glu.h>

#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/state_frames.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

namespace {

// Vertical angle in degrees, as gluPerspective takes it. DrawViewModel takes only aspect and clip
// planes from the camera, so the weapon keeps this angle.
constexpr double kViewModelFov = 72.0;
constexpr double kViewModelFarDepth = 0.05;  // in front of everything the level drew

// The blend toward the next frame, as the weapon's frame timing runs.
float FrameBlend(const Weapon& weapon)
{
    if (!weapon.currentState)
        return 0.0f;
    const float rate = weapon.firstFrameAtStateRate ? weapon.currentState->rate
                                                    : StateFrameAt(*weapon.currentState, weapon.frameIndex).rate;
    // The timer counts within the current frame, so a rate of 12 with 0.05 on the timer gives a
    // blend of 0.6. Nothing here holds the result below 1.
    return rate * weapon.frameTimer;
}

// Image numbers count from 1 where the model's frames count from 0.
void DrawFrames(const Weapon& weapon)
{
    weapon.viewModel->DrawFrame(weapon.previousImage - 1, weapon.image - 1, FrameBlend(weapon));
}

void PlaceViewModel(const Player& player, const Weapon& weapon, const Renderer& camera)
{
    Model& model = *weapon.viewModel;
    const Map* map = RunningLevel();
    const bool bob = gSettings && gSettings->weaponbob && !(map && map->playerRetro);
    // A bobFactor of 15 applies the moving view offset in full, 30 doubles it and 0 leaves only
    // the fixed viewOffset.
    const float f = weapon.bobFactor / 15.0f;
    model.scale = weapon.viewModelScale;
    model.position = {camera.cameraPosition[0], camera.cameraPosition[1] - 0.25f, camera.cameraPosition[2]};
    model.rotation.y = camera.yaw + (model.kind == 1 ? 90.0f : 0.0f);
    model.rotation.z = camera.pitch + (bob ? player.bobVertical * 1.5f : 0.0f);
    model.offset.x = f * weapon.currentViewOffset.z + weapon.viewOffset.z;
    // The switch offset is subtracted, so a growing value lowers the weapon. With bobFactor 15 and
    // the switch at -600, OffsetBySwitch gives 15 * 0.00125 * 360000 = 6750 without walking bob,
    // which lowers the model by 337.5 here.
    model.offset.y = weapon.viewOffset.y - 0.05f * weapon.switchOffset.y + player.swayY - f * weapon.currentViewOffset.y
                     - 0.25f * player.landingDip;
    model.offset.z =
        f * weapon.currentViewOffset.x + player.swayX + 0.05f * weapon.switchOffset.x + weapon.viewOffset.x;
}

void DrawViewModel(const Player& player, const Weapon& weapon, const Renderer& camera)
{
    PlaceViewModel(player, weapon, camera);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(kViewModelFov, camera.aspect, camera.nearPlane, camera.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The inverse of the camera's placement: negated angles, with the translation issued last
    // because OpenGL applies the last call to the vertices first. The model stands at the camera's
    // position, so the translation cancels all but its 0.25 drop and its own offsets.
    glRotatef(-camera.roll, 0.0f, 0.0f, 1.0f);
    glRotatef(-camera.pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-camera.yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-camera.cameraPosition[0], -camera.cameraPosition[1], -camera.cameraPosition[2]);
    DrawFrames(weapon);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

const Weapon* ViewModelInHand(const Player& player)
{
    const Weapon* weapon = WeaponInHand(&player);
    return weapon && weapon->available && weapon->hasViewModel && weapon->viewModel ? weapon : nullptr;
}

}  // namespace

void Player::Draw()
{
    drawn = true;
    if (Map* map = RunningLevel())
        map->UpdateLightsToEntity(this);
    for (EntityController* controller : controllers)
        if (controller->enabled)
            controller->Draw();
    // Clearing the level's depths keeps near walls from cutting into the weapon. The narrow range
    // then stores the weapon at 0 to 0.05, so later drawing at greater depths stays behind it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthRange(0.0, kViewModelFarDepth);
    if (const Weapon* weapon = ViewModelInHand(*this); weapon && gRenderer)
        DrawViewModel(*this, *weapon, *gRenderer);
    // What draws after this pass (sprites, the heads-up display) expects the whole depth range.
    glDepthRange(0.0, 1.0);
}

bool WeaponDrawsInPass(const Weapon& weapon, bool modelPass)
{
    if (!weapon.available)
        return false;
    if (!weapon.hasViewModel)
        return !modelPass;
    // A view model's flash shows as a sprite over the finished picture.
    const Model* model = weapon.viewModel;
    // The kind test must come before the cast, since only kind 1 is an MD3.
    return modelPass && model && model->kind == 1 && static_cast<const MD3*>(model)->muzzleAsSprite;
}

void Player::DrawCurrentWeapon(bool modelPass)
{
    if (Weapon* weapon = WeaponInHand(this); weapon && WeaponDrawsInPass(*weapon, modelPass))
        weapon->Draw();
}

void Player::DrawWeaponOverlay()
{
    // Neither places the model nor sets matrices: it reuses the placement PlaceViewModel last left
    // in the model and the matrices current at the call.
    if (const Weapon* weapon = ViewModelInHand(*this))
        DrawFrames(*weapon);
}
