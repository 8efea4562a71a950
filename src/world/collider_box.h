// One upright prism of the collision display: a box or wall outline raised by its height.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <array>

// Draws the prism over the four corners (world points, in outline order) up to height above them,
// as twelve triangles in the current colour. Switches lighting and texturing off and leaves them off.
void DrawColliderBox(const std::array<sf::Vector3f, 4>& corners, float height);
