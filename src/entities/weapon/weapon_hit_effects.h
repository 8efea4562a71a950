#pragma once
// The particles of a shot's hits: blood drops flying back from a wounded target toward the shooter,
// and sparks off a wall. Both come from the level's second particle list and only while
// "drawparticles" is on; a count above "particlesnumber" makes only that many, since the ring
// would overwrite the rest within the same call.
#include <SFML/System/Vector3.hpp>

#include <cstdint>

class Entity;

// count drops from the hit point (collision form: z grows with the map row) at height hitY, flying
// back toward `shooter` (player form) from targetPosition (player form), when the target is an
// enemy or decoration that bleeds.
void SpawnBloodDrops(const sf::Vector3f& shooter, const Entity& target, const sf::Vector3f& targetPosition,
                     const sf::Vector3f& hitPoint, float hitY, int32_t count);

// Six sparks off a surface of normal n at the hit point (collision form) at height hitY.
void SpawnImpactSparkParticles(const sf::Vector3f& hitPoint, const sf::Vector3f& n, float hitY);
