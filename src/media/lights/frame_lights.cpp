#include "media/lights/frame_lights.h"

#include <GL/glew.h>
#include <algorithm>

#include "media/lights/gl_light_state.h"
#include "media/lights/light.h"
#include "media/lights/lighting_environment.h"

namespace {

constexpr float kAmbientScale = 0.013725491f;      // 3.5 / 255
constexpr float kBrightnessScale = 0.0013071897f;  // 1 / 765
constexpr float kEyeToMuzzle = 12.0f;              // muzzle and flashlight sit this far below the eye
constexpr float kMaxSpotCutOff = 90.0f;            // the widest cone GL accepts short of all-round

void SetMapLight(const MapLightValues& map, float& ambientBrightness)
{
    const float r = map.lightColour.r, g = map.lightColour.g, b = map.lightColour.b;
    const GLfloat ambient[4] = {r * kAmbientScale, g * kAmbientScale, b * kAmbientScale, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, map.sunDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, map.sunPosition);
    EnableGLLight(0);
    ambientBrightness = (r + g + b) * kBrightnessScale;
}

// Light 1 and 2 share their placement at the player's muzzle, their colour as raw 0-255 values and
// an attenuation that shrinks with the reach.
void SetPlayerLight(int index, const PlayerLightValues& player, const sf::Color& colour, float reach)
{
    const GLenum light = GL_LIGHT0 + index;
    const GLfloat diffuse[4] = {static_cast<float>(colour.r), static_cast<float>(colour.g),
                                static_cast<float>(colour.b), 1.0f};
    const GLfloat where[4] = {player.position.x, player.position.y + player.cameraHeight - kEyeToMuzzle,
                              player.position.z, 1.0f};
    const GLfloat direction[3] = {player.viewDirection.x, player.viewDirection.y, player.viewDirection.z};
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightf(light, GL_LINEAR_ATTENUATION, 0.01f / reach);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0.01f / reach);
    glLightfv(light, GL_POSITION, where);
    glLightfv(light, GL_SPOT_DIRECTION, direction);
}

}  // namespace

void UpdateFrameLights(float& ambientBrightness)
{
    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (environment.mapLight != nullptr)
        SetMapLight(*environment.mapLight, ambientBrightness);

    const PlayerLightValues* player = environment.levelLoaded ? environment.player : nullptr;
    DisableGLLight(1);
    if (player != nullptr && player->hasWeapon) {
        // A flash colour with alpha 0 has no reach at all: no light rather than an infinite attenuation.
        const float reach = player->flashColour.a / 255.0f;
        if (player->flashTimer > 0.0f && reach > 0.0f) {
            SetPlayerLight(1, *player, player->flashColour, reach);
            EnableGLLight(1);
        } else {
            glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.0f);
        }
    }

    DisableGLLight(2);
    // A flashlight of range 0 or less reaches nothing: it stays off rather than dividing by zero.
    if (player != nullptr && player->flashlightOn && player->flashlightRange > 0.0f) {
        SetPlayerLight(2, *player, player->flashlightColour, player->flashlightRange);
        const float cutOff = environment.spotAngleBase * 0.5f * player->flashlightRadius;
        glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, std::clamp(cutOff, 0.0f, kMaxSpotCutOff));
        EnableGLLight(2);
    }
}

void ApplyDynamicLights()
{
    const LightingEnvironment environment = CurrentLightingEnvironment();
    const std::vector<Light*>* lights = environment.levelLoaded ? environment.dynamicLights : nullptr;
    const std::size_t n = lights != nullptr ? lights->size() : 0;
    for (std::size_t light = 3 + n; light <= 7; ++light)
        DisableGLLight(static_cast<int>(light));
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 5); ++i)
        if ((*lights)[i] != nullptr)
            (*lights)[i]->BindToGL(3 + static_cast<int>(i));
}
