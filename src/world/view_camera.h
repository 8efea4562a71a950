// The camera values the level's culling and chunk drawing read, taken from the renderer once per
// use so that the tests and benchmarks can place a camera without a window.
#pragma once

#include <SFML/System/Vector3.hpp>

struct ViewCamera {
    sf::Vector3f position;
    float pitch = 0.0f;  // degrees
    float yaw = 0.0f;    // degrees
    float farPlane = 10000.0f;
    sf::Vector3f forward;  // the renderer's stored vector: the view direction with x and z negated
    sf::Vector3f right;    // a unit vector in world space

    sf::Vector3f ViewDirection() const { return {-forward.x, forward.y, -forward.z}; }
};

// The renderer's camera; the defaults above while there is no renderer.
ViewCamera CurrentViewCamera();
// A camera at `position` with the renderer's vectors for the angles.
ViewCamera ViewCameraAt(const sf::Vector3f& position, float pitch, float yaw, float farPlane);
