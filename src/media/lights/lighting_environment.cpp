#include "media/lights/lighting_environment.h"

namespace {

// The engine's own source: fills in what the owning subsystems have published so far.
LightingEnvironment EngineLightingEnvironment() {
    LightingEnvironment environment;
    return environment;
}

LightingEnvironmentSource gSource = &EngineLightingEnvironment;

}  // namespace

void SetLightingEnvironmentSource(LightingEnvironmentSource source) {
    gSource = source != nullptr ? source : &EngineLightingEnvironment;
}

LightingEnvironment CurrentLightingEnvironment() { return gSource(); }
