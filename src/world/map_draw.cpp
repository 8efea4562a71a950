// One frame of the running level, pass by pass in a fixed order: what is drawn later relies on the
// depth and lights left by what came before, and the shadow choice of one frame is drawn in the next.
#include <GL/glew.h>

#include <algorithm>

#include "core/settings/settings.h"
#include "media/lights/frame_lights.h"
#include "media/lights/gl_light_state.h"
#include "media/renderer/renderer.h"
#include "world/collision_display.h"
#include "world/level_draw_record.h"
#include "world/light_binding.h"
#include "world/map.h"
#include "world/map_draw_steps.h"
#include "world/view_camera.h"

namespace {

constexpr int kFirstLevelLight = 3;
constexpr int kLastLight = 7;
constexpr float kSightInterval = 0.05f;  // seconds between two rounds of sight tests
constexpr double kFirstPersonDepthEnd = 0.051;

// The static shadows' second geometry pass is drawn lit and without the lightmap: the setting is
// off from the shadow choice to the end of the frame and then gets its value back.
class StaticShadowsOff {
public:
    StaticShadowsOff() : saved_(gSettings->staticshadows) { gSettings->staticshadows = false; }
    ~StaticShadowsOff() { gSettings->staticshadows = saved_; }
    StaticShadowsOff(const StaticShadowsOff&) = delete;
    StaticShadowsOff& operator=(const StaticShadowsOff&) = delete;

private:
    bool saved_;
};

}  // namespace

void Map::Draw()
{
    if (gRenderer == nullptr || gSettings == nullptr)
        return;
    const ViewCamera camera = CurrentViewCamera();

    DrawSky(*this, camera, gRenderer->windowSettings);
    for (int light = kFirstLevelLight; light <= kLastLight; ++light)
        DisableGLLight(light);
    DrawChunks(camera, camera.position.x, camera.position.z, true);
    DrawDoors(*this, camera);
    LimitParticles(*this);
    RenderPlayerShadowImage(*this);
    FillShadowSlots(*this);
    DrawShadows(3, false);
    RecordLevelDraw(LevelDrawStep::TowelShadows);
    // Nothing else draws the squashed-model shadows: they lie down with the towels, before the models.
    DrawShadows(2, false);
    RecordLevelDraw(LevelDrawStep::FlatShadows);

    SortLightsByDistance(lights.Pointers(), camera.position);
    ApplyDynamicLights();
    FindVisibleObjects(camera);
    {
        const StaticShadowsOff staticShadowsOff;
        ChooseShadowCasters(*this);
        DrawModels(*this);
        DrawShadows(1, false);
        RecordLevelDraw(LevelDrawStep::BlobShadows);
        DrawChunks(camera, camera.position.x, camera.position.z, false);
        DrawAlphaList(*this);
        if (gSettings->occlusiontest) {
            RunOcclusionQueries();
            RecordLevelDraw(LevelDrawStep::OcclusionQueries);
        }
        DrawDecals(*this, camera);
        DrawParticles(*this, camera);
        if (gSettings->colliders && collisionWorld != nullptr) {
            DrawCollisionDisplay(CollisionDisplaySceneOf(*this, *collisionWorld, gRenderer->spriteLines != 0));
            RecordLevelDraw(LevelDrawStep::Colliders);
        }
        DrawShadows(1, true);
        RecordLevelDraw(LevelDrawStep::PlayerShadow);
        DrawFirstPersonView(*this);
        // The first-person view drew in front of everything in 0 to 0.05.
        glDepthRange(kFirstPersonDepthEnd, 1.0);
    }
    if (visibilityTimer <= 0.0f)
        visibilityTimer = kSightInterval;
    std::fill(shadowCasters.begin(), shadowCasters.end(), nullptr);
}
