/*
 * Wraps one decoration as a drawable object, built from a private copy of an MD3 model or, failing
 * that, from a flat sprite. The constructor settles which of the two it is, and Draw tells them
 * apart by whether ownModel is set. Without a mesh, Draw does nothing.
 */
#include "entities/build/build_entity.h"

#include <GL/glew.h>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"

namespace {

constexpr float kSpriteScale = 0.4f;  // a decoration picture's pixels to world units
constexpr int32_t kMD3Kind = 1;

}  // namespace

BuildEntity::BuildEntity(const sf::Texture* texture, const Model* model)
{
    if (model && model->kind == kMD3Kind) {
        // The kind check above is what makes this downcast valid.
        ownModel = std::make_unique<MD3>(static_cast<const MD3&>(*model));
        mesh = std::make_unique<Mesh>();
        // Surfaces go in with zero vectors and unit scale, since the mesh carries rotation and
        // scale itself; baking them in would apply them twice.
        mesh->AppendTransformed({}, {}, {1.0f, 1.0f, 1.0f}, *ownModel);
        mesh->texture = ownModel->texture;
        // The model's own offset, not its position: a shared model keeps the place in the level
        // where an object last drew it.
        offset = ownModel->offset;
        mesh->rotation = ownModel->rotation;
        mesh->scale = ownModel->scale;
        ownModel->offset = {};
    } else if (texture) {
        // A 100 by 50 picture becomes a quad of 40 by 20 units.
        const sf::Vector2u size = texture->getSize();
        mesh = GenerateSpriteQuad(kSpriteScale * static_cast<float>(size.x), kSpriteScale * static_cast<float>(size.y),
                                  true);
        mesh->texture = texture;
    } else {
        Log("Failed to create BuildEntity!\n");
    }
}

BuildEntity::~BuildEntity() = default;

void BuildEntity::Draw()
{
    if (!mesh)
        return;
    mesh->position = position;
    // Replaces whatever yaw the sprite's mesh had; a model keeps its own.
    if (!ownModel && gRenderer)
        mesh->rotation.y = gRenderer->yaw;
    const bool lines = gSettings && gSettings->wireframe;
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPushMatrix();
    DrawLitSprite(*mesh);
    glPopMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
