/*
 * Turns pitch and yaw into unit vectors; roll plays no part.
 */
#include "media/renderer/camera.h"

#include <cmath>

namespace {
Vector3 Normalised(Vector3 v)
{
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0f)
        for (float& c : v)
            c /= length;
    return v;
}
}  // namespace

CameraVectors ComputeCameraVectors(float pitchDegrees, float yawDegrees)
{
    float a = (yawDegrees - 90.0f) * kDegreesToRadians;
    float b = yawDegrees * kDegreesToRadians;
    CameraVectors v;
    // The horizontal part has length 1, so the tangent is the matching height. Yaw 0 and pitch 0
    // give about (0, 0, 1).
    v.forward = Normalised({std::cos(a), std::tan(pitchDegrees * kDegreesToRadians), -std::sin(a)});
    v.right = Normalised({std::cos(b), 0.0f, -std::sin(b)});
    return v;
}
