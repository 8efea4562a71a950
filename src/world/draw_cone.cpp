/*
 * Tests whether an object lies in a horizontal cone before the camera: the cone is made once, then
 * each object is shifted by the apex distance instead of the apex itself.
 */
#include "world/draw_cone.h"

#include <cmath>

#include "world/view_camera.h"

namespace {
constexpr float kApexBack = 196.0f;
constexpr float kApexBackPerPitch = 1.43820226f;
constexpr float kEngineDegreesToRadians = 0.0174527783f;  // the engine's 3.1415 / 180
constexpr float kHalfAngleCosine = 0.5f;
}  // namespace

DrawCone MakeDrawCone(const ViewCamera& camera)
{
    DrawCone cone;
    // A pitch of 30 gives about 239; level or upward views keep 196.
    cone.back = kApexBack + (camera.pitch > 0.0f ? kApexBackPerPitch * camera.pitch : 0.0f);
    const float a = (camera.yaw - 90.0f) * kEngineDegreesToRadians;
    cone.away = {std::cos(a), -std::sin(a)};
    cone.camera = {camera.position.x, camera.position.z};
    return cone;
}

bool PassesDrawCone(const DrawCone& cone, const sf::Vector3f& storedPosition)
{
    // The object moved toward the view by `back` is tested against the camera itself.
    const sf::Vector2f q{storedPosition.x - cone.back * cone.away.x, -storedPosition.z - cone.back * cone.away.y};
    sf::Vector2f w = q - cone.camera;
    const float length = std::sqrt(w.x * w.x + w.y * w.y);
    // An object exactly on the apex keeps a zero vector, whose product 0 fails the test.
    if (length != 0.0f)
        w /= length;
    return w.x * cone.away.x + w.y * cone.away.y < -kHalfAngleCosine;
}
