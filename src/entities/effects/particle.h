// A camera-facing sprite that flies, falls and expires: sparks, blood drops, smoke and the frame
// actions' particles. The level holds a fixed number of them and reuses them in ring order.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstddef>

namespace sf {
class Texture;
}
class Mesh;

class Particle {
public:
    // Starts dead. With a texture it takes a quad from the particle pool, which it first grows to
    // twice "particlesnumber" (both of the level's particle lists).
    Particle(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin, float gravityFactor,
             float scale);
    virtual ~Particle() = default;
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Brings the particle to life with a quad from the first "particlesnumber" quads of the pool.
    // The pool's ring is shared by every reset, so a reset may take the quad of a particle that
    // still lives; both are then drawn at the later size. A null texture leaves it dead.
    void Reset(const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime, float spin,
               float gravityFactor, float scale);

    // Expires when the lifetime runs out (still moving in that update), flies and falls.
    virtual void Update(float dt);
    // Faces the camera, centred on its position; binds its texture only when it is not bound yet.
    // Needs the caller's GL state: a current context with the vertex, normal and texture-coordinate
    // arrays on.
    virtual void Draw();

    sf::Vector3f position;  // z stored negated
    sf::Vector3f velocity;  // units per second
    Mesh* quad = nullptr;   // the particle pool's, not owned
    const sf::Texture* texture = nullptr;
    float lifetime = 0.0f;  // seconds left
    float height = 0.0f;    // texture height x scale
    float spin = 0.0f;      // kept for callers; the particle is drawn upright
    float gravity = 0.0f;   // units per second squared: 256 x the factor given
    bool dead = true;

private:
    void Prepare(std::size_t poolCount, const sf::Texture* texture, const sf::Vector3f& velocity, float lifetime,
                 float spin, float gravityFactor, float scale);
};
