#pragma once
// Which way an object's sprite quad turns: toward the player, or with the camera.
#include <SFML/System/Vector3.hpp>

class Player;

// The yaw in degrees for a sprite at `position` (z stored negated, as the objects keep it): toward
// `player` when the settings have sprites face the player and there is one, else the camera's yaw
// (0 without a renderer).
float SpriteYawTowardPlayer(const sf::Vector3f& position, const Player* player);
