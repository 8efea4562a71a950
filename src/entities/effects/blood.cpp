/*
 * Builds a blood splat around a quad of its own and widens it evenly in x and z until it reaches a
 * maximum drawn at random.
 */
#include "entities/effects/blood.h"

#include "core/math/random_percent.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

Blood::Blood(const sf::Texture* texture, float value)
    : value(value),
      maxSize(2.0f + 0.04f * static_cast<float>(RandomPercent())),
      ownQuad(GenerateFlatQuad(4.0f, 4.0f, 0.0f, false, false))
{
    ownQuad->texture = texture;
    // The base pointer only borrows the quad; ownQuad keeps it alive as long as the splat.
    quad = ownQuad.get();
}

Blood::~Blood() = default;

void Blood::Update(float dt)
{
    if (maxSize > quad->scale.x) {
        quad->scale.x += dt;
        quad->scale.z += dt;
    }
}
