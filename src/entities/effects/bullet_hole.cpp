/*
 * Gives a bullet hole a quad from the decal pool, sized from its texture by a random factor.
 * Construction and Reset both go through TakeQuad, but only Reset shows the hole.
 */
#include "entities/effects/bullet_hole.h"

#include <SFML/Graphics/Texture.hpp>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "entities/effects/effect_pools.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

std::unique_ptr<Mesh> MakeFlatQuad(float width, float depth)
{
    return GenerateFlatQuad(width, depth, 0.0f, false, false);
}

}  // namespace

BulletHole::BulletHole(const sf::Texture* texture)
{
    TakeQuad(texture);
}

void BulletHole::Reset(const sf::Texture* texture)
{
    TakeQuad(texture);
    hidden = false;
}

void BulletHole::TakeQuad(const sf::Texture* texture)
{
    // Drawn even when nothing is taken, so that the random sequence does not depend on the settings.
    const float factor = 0.0625f + 0.00125f * static_cast<float>(RandomPercent());
    const std::size_t count = gSettings ? EffectCount(gSettings->decalsnumber) : 0;
    if (count == 0 || !texture) {
        // With a count of 0 the ring goes back to 0. With a positive count and no texture it is
        // only wrapped, and the hole keeps the quad it had.
        if (DecalPool().ring >= count)
            DecalPool().ring = 0;
        return;
    }
    const sf::Vector2u size = texture->getSize();
    // A texture side of 64 pixels becomes 4 units at the smallest factor and 11.92 at the largest.
    quad = NextPoolQuad(DecalPool(), count, static_cast<float>(size.x) * factor, static_cast<float>(size.y) * factor,
                        MakeFlatQuad, ResizeFlatQuad);
    if (quad)
        quad->texture = texture;
}
