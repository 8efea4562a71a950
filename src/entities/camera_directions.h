#pragma once
// The camera's two directions as the player's actions read them from the renderer. The renderer
// keeps a forward vector whose x and z point behind the view; which of the two an action needs
// follows from what it does (a shot flies along the aim, a knockback pushes back), so each use
// names its reading instead of turning signs locally.
#include <SFML/System/Vector3.hpp>

// The renderer's stored forward vector: x and z point behind the view, y up with the pitch;
// (0, 0, 0) without a renderer.
sf::Vector3f CameraForward();

// Where the camera looks: the forward vector with x and z turned round; (0, 0, 0) without a
// renderer.
sf::Vector3f ViewDirection();
