// Starting an effect in the running level: each call takes the next object of its list's ring and
// overwrites it, so a running level makes no effect objects once its lists are full. A list that
// is shorter than its setting (raised while the level runs) is grown first; a lowered setting
// confines the ring to the first entries.
#pragma once

#include <SFML/System/Vector3.hpp>

namespace sf {
class Texture;
}
class Blood;
class BulletHole;
class Particle;

// A live particle from list A, or from list B (the weapons' hit sparks and blood drops) with
// `secondList`; the two lists never take each other's particles. With a null texture the particle
// taken is left dead. Null when "particlesnumber" is 0 or less or no level runs.
Particle* SpawnParticle(const sf::Texture* texture, const sf::Vector3f& position, const sf::Vector3f& velocity,
                        float lifetime, float spin, float gravityFactor, float scale, bool secondList);

// A shown bullet hole at the position; the caller turns its quad to the hit surface. Null when
// "decalsnumber" is 0 or less or no level runs.
BulletHole* SpawnBulletHole(const sf::Texture* texture, const sf::Vector3f& position);

// Shows the next blood splat at the position with the texture, a fresh maximum size and a random
// turn. A reused splat keeps the scale it had grown to and widens further only toward a larger
// maximum. Null when "decalsnumber" is 0 or less or no level runs.
Blood* SpawnBlood(const sf::Texture* texture, const sf::Vector3f& position);
