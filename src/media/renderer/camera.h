// The camera's direction vectors from its angles in degrees.
#pragma once

#include <array>

#include "core/math/degrees.h"

using Vector3 = std::array<float, 3>;

struct CameraVectors {
    Vector3 forward;  // the view direction with x and z negated
    Vector3 right;
};

CameraVectors ComputeCameraVectors(float pitchDegrees, float yawDegrees);
