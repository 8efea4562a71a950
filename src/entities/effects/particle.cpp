/*
 * Sets up particles with quads from the shared pool and moves them until their lifetime is used
 * up. The constructor and Reset share Prepare but pass it different pool counts, and only Reset
 * makes a particle live. Neither sets the position, which is left to the caller.
 */
#include "entities/effects/particle.h"

#include <SFML/Graphics/Texture.hpp>

#include "core/settings/settings.h"
#include "entities/effects/effect_pools.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

// Frame times that add up to the lifetime leave a float residue of a few ten-millionths of a second:
// the particle expires in the update that reaches its lifetime, not one frame later.
constexpr float kLifetimeResidue = 1e-4f;

std::size_t ParticleSetting()
{
    return gSettings ? EffectCount(gSettings->particlesnumber) : 0;
}

std::unique_ptr<Mesh> MakeSpriteQuad(float width, float height)
{
    return GenerateSpriteQuad(width, height, false);
}

}  // namespace

Particle::Particle(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin,
                   float gravityFactor, float scale)
{
    // While lists are being filled this larger count lets the pool's ring run past the plain
    // setting. With a setting of 100 it may stand at 150; the next Reset, counting to 100, wraps
    // it to 0.
    if (texture)
        Prepare(2 * ParticleSetting(), texture, velocity, lifetime, spin, gravityFactor, scale);
}

void Particle::Reset(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin,
                     float gravityFactor, float scale)
{
    dead = texture == nullptr;
    if (texture)
        Prepare(ParticleSetting(), texture, velocity, lifetime, spin, gravityFactor, scale);
}

void Particle::Prepare(std::size_t poolCount, const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime,
                       float spin, float gravityFactor, float scale)
{
    const sf::Vector2u size = texture->getSize();
    const float width = static_cast<float>(size.x) * scale;
    height = static_cast<float>(size.y) * scale;
    quad = NextPoolQuad(ParticlePool(), poolCount, width, height, MakeSpriteQuad, ResizeSpriteQuad);
    // Without a quad the other fields are still set: the particle moves and expires as usual, and
    // Draw skips it.
    if (quad)
        quad->texture = texture;
    this->velocity = velocity;
    this->texture = texture;
    this->lifetime = lifetime;
    this->spin = spin;
    gravity = gravityFactor * 256.0f;
}

void Particle::Update(float dt)
{
    lifetime -= dt;
    if (lifetime <= kLifetimeResidue)
        dead = true;
    // The position moves by the old velocity before gravity changes it. From rest, with gravity
    // 256 and updates of 0.1 s, the first update moves nothing and leaves velocity.y at -25.6; the
    // second drops the particle by 2.56.
    position += velocity * dt;
    velocity.y -= gravity * dt;
}
