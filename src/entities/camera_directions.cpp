/*
 * Reads the renderer's forward vector; ViewDirection goes through CameraForward, so both share its
 * null check.
 */
#include "entities/camera_directions.h"

#include "media/renderer/renderer.h"

sf::Vector3f CameraForward()
{
    if (!gRenderer)
        return {};
    const Vector3& f = gRenderer->forward;
    return {f[0], f[1], f[2]};
}

sf::Vector3f ViewDirection()
{
    const sf::Vector3f f = CameraForward();
    return {-f.x, f.y, -f.z};
}
