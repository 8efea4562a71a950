/*
 * Constructors that store what they are given, with the particle's gravity factor multiplied by
 * 256.
 */
#include "entities/effects_stub.h"

Particle::Particle(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin, float gravity,
                   float size)
    : velocity(velocity), texture(texture), lifetime(lifetime), spin(spin), gravity(gravity * 256.0f), size(size)
{
}

BulletHole::BulletHole(const sf::Texture* texture)
{
    // The texture belongs to the base class, so it cannot be named in this constructor's
    // initializer list.
    this->texture = texture;
}

Blood::Blood(const sf::Texture* texture, float size) : size(size)
{
    this->texture = texture;
}
