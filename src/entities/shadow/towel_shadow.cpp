/*
 * Lays the picture in the render target on the owner's floor as a textured square. DrawShadow
 * sends the same square through three passes: counted in, counted out, then painted where a count
 * is left. RenderShadowImage sets the alpha used here.
 */
#include "entities/shadow/towel_shadow.h"

#include <GL/glew.h>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cmath>

#include "core/math/random_percent.h"
#include "entities/entity.h"
#include "entities/shadow/stencil_shadow.h"
#include "media/lights/gl_light_state.h"

namespace {

constexpr float kUnderFloor = -0.01f;  // under the floor: only the stencil pass's pull brings it up

}  // namespace

// The starting direction has length 1 and points downward; RenderShadowImage replaces it.
TowelShadowController::TowelShadowController(int32_t distance, std::string name, Model* model, float sizeFactor)
    : ShadowController(std::move(name), kKind),
      lightDirection(1.0f / std::sqrt(3.0f), -1.0f / std::sqrt(3.0f), -1.0f / std::sqrt(3.0f)),
      viewDistance(static_cast<float>(distance)),
      model(model),
      sizeFactor(sizeFactor)
{
    sortValue = (1.0f + 0.09f * static_cast<float>(RandomPercent())) * 0.01f + 0.01f;
}

void TowelShadowController::DrawTowel(float heightOffset)
{
    const Entity* entity = OwnerEntity();
    if (entity == nullptr || entity->removed || renderTarget == nullptr)
        return;
    const float size = ShadowSize(*entity) * sizeFactor;
    glPushMatrix();
    // The z is negated when entityFormZ is clear, whereas the blob negates it when set.
    glTranslatef(entity->position.x, entity->floorHeight + heightOffset,
                 entityFormZ ? entity->position.z : -entity->position.z);
    // The corners lie at -1 and 1, so size is half the side.
    glScalef(size, 1.0f, size);
    sf::Texture::bind(&renderTarget->getTexture(), sf::Texture::Normalized);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, 0.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, 0.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 0.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 0.0f, 1.0f);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The render target's picture is upside down to GL: its binding flipped the texture matrix,
    // which only an unbind resets.
    sf::Texture::bind(nullptr);
    ForgetLastBoundTexture();
    glPopMatrix();
}

bool TowelShadowController::DrawShadow()
{
    if (renderTarget == nullptr)
        return false;
    if (ShadowTexture() == nullptr)
        return true;
    BeginStencilCount();
    CountInFront();
    DrawTowel(kUnderFloor);
    CountOutAtDepth();
    // Must repeat the height of the pass before: where both pass the depth test, +1 and -1 cancel.
    // On the floor this unpulled square lies 0.01 too low and fails, so the count stays.
    DrawTowel(kUnderFloor);

    ShowCounted();
    // CountOutAtDepth switched the pull off. Without it the square would fail against the floor
    // here, and the counts would be reset with nothing painted.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    DrawTowel(kUnderFloor);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    EndStencilShadow();
    return true;
}
