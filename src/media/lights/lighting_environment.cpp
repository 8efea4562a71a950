/*
 * Gathers the lighting inputs into a fresh record on each call. CurrentLightingEnvironment calls
 * the source in use, by default the engine's, which reads the renderer, settings and asset store
 * and then runs the level filler.
 */
#include "media/lights/lighting_environment.h"

#include "core/settings/settings.h"
#include "media/assets/store_view.h"
#include "media/renderer/renderer.h"

namespace {

LevelLightingFiller gLevelFiller = nullptr;

LightingEnvironment EngineLightingEnvironment()
{
    LightingEnvironment environment;
    // Without a renderer the record's defaults stand, such as a far plane of 1000.
    if (gRenderer != nullptr) {
        environment.perPixelLighting = gRenderer->perPixelLightingActive != 0;
        environment.farPlane = gRenderer->farPlane;
        environment.spotAngleBase = gRenderer->spotAngleBase;
        if (gRenderer->window != nullptr)
            environment.windowSize = gRenderer->window->getSize();
    }
    if (gSettings != nullptr)
        environment.wireframe = gSettings->wireframe;
    environment.lightingShader = CurrentStoreView().lightingShader;
    // Runs last, so the filler sees the engine values already set and may override them.
    if (gLevelFiller != nullptr)
        gLevelFiller(environment);
    return environment;
}

// Never null, because the setter swaps null for the engine's source; callers need no check.
LightingEnvironmentSource gSource = &EngineLightingEnvironment;

}  // namespace

void SetLightingEnvironmentSource(LightingEnvironmentSource source)
{
    gSource = source != nullptr ? source : &EngineLightingEnvironment;
}

void SetLevelLightingFiller(LevelLightingFiller filler)
{
    gLevelFiller = filler;
}

LightingEnvironment CurrentLightingEnvironment()
{
    return gSource();
}
