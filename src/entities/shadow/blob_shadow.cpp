/*
 * Draws blobs with one quad shared through the asset store, so each draw must set the texture,
 * place, rotation and scale again. The size follows the owner's radius and its height above the
 * floor.
 */
#include "entities/shadow/blob_shadow.h"

#include <GL/glew.h>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/entity.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/texture/texture.h"

namespace {

constexpr float kAboveFloor = 0.2f;

}  // namespace

BlobShadowController::BlobShadowController(std::string name) : ShadowController(std::move(name), kKind)
{
    // A random value of 50 gives 0.0055, added to kAboveFloor when drawing.
    sortValue = (1.0f + 0.09f * static_cast<float>(RandomPercent())) * 0.001f;
}

bool BlobShadowController::DrawShadow()
{
    const Entity* entity = OwnerEntity();
    const Texture* texture = ShadowTexture();
    if (entity == nullptr || texture == nullptr || gGameResources->shadowQuad == nullptr || gSettings == nullptr)
        return true;
    // Type 2 passes too, since AttachShadow also makes blobs for it.
    if (!gSettings->drawshadows || (gSettings->shadowstype != 0 && gSettings->shadowstype != 2))
        return true;
    // An owner of radius 20 that is 30 units up gets 20 * 0.5 = 10.
    const float size = ShadowSize(*entity);
    Mesh& quad = *gGameResources->shadowQuad;
    quad.texture = texture;
    quad.position = {entity->position.x, entity->floorHeight + kAboveFloor + sortValue,
                     entityFormZ ? -entity->position.z : entity->position.z};
    quad.rotation = {0.0f, 0.0f, quad.rotation.z};
    quad.scale = {size, 1.0f, size};

    // Pulls the quad toward the eye in depth, so the floor just beneath does not show through it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    DrawEntitySprite(quad);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    return true;
}
