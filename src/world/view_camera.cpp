/*
 * Fills a ViewCamera either by copying the renderer's current camera or by computing the forward
 * and right vectors from given angles. Both results are plain values, so a camera already taken
 * doesn't follow later changes to the renderer.
 */
#include "world/view_camera.h"

#include "media/renderer/camera.h"
#include "media/renderer/renderer.h"

namespace {
sf::Vector3f ToVector(const Vector3& v)
{
    return {v[0], v[1], v[2]};
}
}  // namespace

ViewCamera CurrentViewCamera()
{
    ViewCamera camera;
    // Without a renderer the position and both vectors stay zero, so ViewDirection() has no
    // length.
    if (gRenderer == nullptr)
        return camera;
    camera.position = ToVector(gRenderer->cameraPosition);
    camera.pitch = gRenderer->pitch;
    camera.yaw = gRenderer->yaw;
    camera.farPlane = gRenderer->farPlane;
    camera.forward = ToVector(gRenderer->forward);
    camera.right = ToVector(gRenderer->right);
    return camera;
}

ViewCamera ViewCameraAt(const sf::Vector3f& position, float pitch, float yaw, float farPlane)
{
    const CameraVectors vectors = ComputeCameraVectors(pitch, yaw);
    ViewCamera camera;
    camera.position = position;
    camera.pitch = pitch;
    camera.yaw = yaw;
    camera.farPlane = farPlane;
    camera.forward = ToVector(vectors.forward);
    camera.right = ToVector(vectors.right);
    return camera;
}
