// The cheap view test of doors and decals: a horizontal cone of half-angle 60 degrees around the
// view direction whose apex lies some way behind the camera, so that things beside the camera
// still pass. Height is not considered.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

struct ViewCamera;

struct DrawCone {
    sf::Vector2f camera;  // world (x, z)
    sf::Vector2f away;    // unit horizontal vector pointing away from the view, (x, z)
    float back = 0.0f;    // how far behind the camera the apex lies
};

// Once per frame: the apex 196 units behind, and further while looking down.
DrawCone MakeDrawCone(const ViewCamera& camera);
// An object by its stored position (z negated).
bool PassesDrawCone(const DrawCone& cone, const sf::Vector3f& storedPosition);
