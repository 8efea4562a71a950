// The camera's direction vectors from its angles in degrees.
#pragma once

#include <array>

using Vector3 = std::array<float, 3>;

// Degrees to radians as the engine has always done it (3.1415 / 180): levels and
// sequences were tuned against this factor.
inline constexpr float kDegreesToRadians = 0.017452778f;

struct CameraVectors {
    Vector3 forward;  // the view direction with x and z negated
    Vector3 right;
};

CameraVectors ComputeCameraVectors(float pitchDegrees, float yawDegrees);
