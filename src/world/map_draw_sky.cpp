// The sky moves with the camera. A cylinder or cube stands around it and must show its picture
// whatever the fog; a flat plane hangs high above and fades into the fog like the level.
#include <GL/glew.h>

#include "definitions/records/map_info.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/renderer/window_settings.h"
#include "world/level_draw_record.h"
#include "world/map.h"
#include "world/map_draw_steps.h"
#include "world/view_camera.h"

namespace {

constexpr int32_t kSkyPlane = 1;
constexpr int32_t kSkyCylinder = 2;
constexpr int32_t kSkyCube = 3;
constexpr double kCylinderAbove = 50.0;
constexpr double kPlaneAboveFar = 0.65;  // of the far distance

void SetFogRange(float start, float end)
{
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
}

}  // namespace

void DrawSky(Map& map, const ViewCamera& camera, const WindowSettings& display)
{
    Mesh* sky = map.skyMesh.get();
    if (sky == nullptr || sky->texture == nullptr)
        return;
    const int32_t kind = map.mapInfo != nullptr ? map.mapInfo->skyKind : kSkyPlane;
    const bool unfogged = kind == kSkyCylinder || kind == kSkyCube;
    double above = static_cast<double>(camera.farPlane) * kPlaneAboveFar;
    if (kind == kSkyCylinder)
        above = kCylinderAbove;
    else if (kind == kSkyCube)
        above = 0.0;
    const sf::Vector3f& c = camera.position;
    sky->position = {c.x, static_cast<float>(static_cast<double>(c.y) + above), -c.z};

    if (unfogged) {
        glDisable(GL_FOG);
        SetFogRange(camera.farPlane, camera.farPlane);
    }
    glPushMatrix();
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    RecordLevelDraw(LevelDrawStep::Sky, sky);
    DrawLitSprite(*sky);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glPopMatrix();
    if (unfogged) {
        glEnable(GL_FOG);
        SetFogRange(static_cast<float>(display.fogStart), static_cast<float>(display.fogEnd));
    }
}
