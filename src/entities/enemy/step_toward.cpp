/*
 * Turns the offset between an enemy and its target into a short horizontal step for placing drops
 * and explosions.
 */
#include "entities/enemy/step_toward.h"

#include <SFML/System/Vector3.hpp>
#include <cmath>

#include "entities/enemy/enemy.h"

sf::Vector2f StepToward(const Enemy& enemy, const Entity* target)
{
    if (!target)
        return {};
    // The target's z has the opposite sign, so it is negated before subtracting.
    const sf::Vector3f v(target->position.x - enemy.position.x, target->position.y - enemy.position.y,
                         -target->position.z - enemy.position.z);
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // 3 aside and 4 above give length 5 and a ground part of 0.6; length 0 must not divide.
    return length == 0.0f ? sf::Vector2f(v.x, v.z) : sf::Vector2f(v.x / length, v.z / length);
}
