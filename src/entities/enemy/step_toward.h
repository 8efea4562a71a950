#pragma once
#include <SFML/System/Vector2.hpp>

class Enemy;
class Entity;

// A step of unit length from the enemy toward the target, measured over all three axes so that a
// target above or below makes its ground part shorter; in grid form (x, -z). Zero without a
// target or when the enemy stands on it.
sf::Vector2f StepToward(const Enemy& enemy, const Entity* target);
