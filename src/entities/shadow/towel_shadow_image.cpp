// The towel's silhouette: the owner's model seen from its nearest light, drawn into the render
// target the level handed over, with this frame's darkness.
#include <GL/glew.h>
#include <GL/glu.h>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <cmath>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "entities/running_level.h"
#include "entities/shadow/towel_lighting.h"
#include "entities/shadow/towel_shadow.h"
#include "media/models/model.h"
#include "media/renderer/renderer.h"
#include "world/light_binding.h"
#include "world/map.h"

namespace {

constexpr float kImageNear = 1.0f;
constexpr float kImageFar = 100000.0f;
constexpr float kLowestElevation = 45.0f;  // degrees: a low light would stretch the towel past its square

// The light the level's sort by distance to `point` would put first. The level's own list is only
// re-sorted for an object when the lights change, so its first entry may be nearer someone else.
const Light* NearestLight(const Map& map, const sf::Vector3f& point)
{
    const Light* nearest = nullptr;
    for (const Light* light : map.lights)
        if (nearest == nullptr || LightSortKey(*light, point) < LightSortKey(*nearest, point))
            nearest = light;
    return nearest;
}

}  // namespace

bool TowelShadowController::RenderShadowImage()
{
    Entity* entity = OwnerEntity();
    if (renderTarget == nullptr || entity == nullptr || entity->removed)
        return false;
    Map* map = RunningLevel();
    if (gSettings != nullptr && gRenderer != nullptr && gSettings->drawshadows && gSettings->shadowstype == 2) {
        // z taken positive: world form both for objects that store it negated and for the player.
        const sf::Vector3f point(entity->position.x, entity->position.y, std::fabs(entity->position.z));
        const Light* nearest = nullptr;
        if (map != nullptr && !map->lights.empty()) {
            map->UpdateLightsToEntity(entity);
            nearest = NearestLight(*map, point);
        }
        const TowelLighting lighting =
            ComputeTowelLighting(gRenderer->ambientBrightness, gRenderer->shadowMinAlpha, point, nearest);
        alpha = lighting.alpha;
        lightDirection = lighting.direction;
        if (model != nullptr)
            RenderSilhouette();
    }
    if (map != nullptr)
        map->currentLights = &map->lights.Pointers();
    return true;
}

void TowelShadowController::RenderSilhouette()
{
    PostEffects& post = gRenderer->post;
    if (post.active)
        post.sceneTarget.setActive(false);
    renderTarget->setActive(true);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_FOG);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(gRenderer->fov, 1.0, kImageNear, kImageFar);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, viewDistance);
    const TowelViewAngles angles = ComputeTowelViewAngles(lightDirection);
    glRotatef(-angles.yaw - 90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(std::max(angles.elevation, kLowestElevation), 1.0f, 0.0f, 0.0f);
    glRotatef(angles.yaw + model->rotation.y + model->yawOffset + 90.0f, 0.0f, 1.0f, 0.0f);

    const sf::Vector2u size = renderTarget->getSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_LIGHTING);
    // Drawn where the matrix says, without its placement in the level and without its outline.
    const bool outline = model->outline;
    model->outline = false;
    model->transform = false;
    model->Draw(nullptr);
    model->transform = true;
    model->outline = outline;
    glEnable(GL_LIGHTING);
    const float scale = gRenderer->windowSettings.renderScale;
    glViewport(0, 0, static_cast<GLsizei>(scale * gSettings->width), static_cast<GLsizei>(scale * gSettings->height));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_FOG);

    renderTarget->display();
    renderTarget->setActive(false);
    if (post.active)
        post.ActivateScene();
}
