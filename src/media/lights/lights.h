#pragma once
// Lights and lighting uniforms: the fixed-function lights 0 to 7, the lighting shader's uniforms
// and the lit billboard draw.
#include "media/lights/frame_lights.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/lights/lit_sprite.h"
