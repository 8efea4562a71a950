#include "media/lights/lighting_uniforms.h"

#include <GL/glew.h>
#include <SFML/Graphics/Shader.hpp>
#include <algorithm>

#include "media/lights/gl_light_state.h"
#include "media/lights/light.h"
#include "media/lights/lighting_environment.h"
#include "media/shader/shader.h"
#include "media/texture/texture.h"

LightingCounters gLightingCounters;

namespace {

// The values last sent to one shader. Flags start unknown so the first use of a shader always
// tells it which maps are present and which way the normal map points.
enum class Known : std::int8_t { Unknown = -1, No = 0, Yes = 1 };

struct UniformCache {
    const sf::Shader* lastShader = nullptr;  // the argument of the last apply
    const sf::Shader* lastTarget = nullptr;  // the shader that argument stood for
    float enabledLights = 0.0f;
    sf::Vector2u resolution;
    Known normalMapPresent = Known::Unknown;
    const sf::Texture* normalMap = nullptr;
    Known normalFlip = Known::Unknown;
    Known emissiveMapPresent = Known::Unknown;
    const sf::Texture* emissiveMap = nullptr;
};

UniformCache gCache;

// The cache keys shaders and textures by address: a destroyed one leaves it at once, so a new
// object made at the same place is not taken for it.
const bool gForgetsDestroyedObjects =
    (Shader::DestroyedHooks().Add(ForgetLightingShader), Texture::DestroyedHooks().Add(ForgetLightingTexture), true);

Known ToKnown(bool value)
{
    return value ? Known::Yes : Known::No;
}

template <typename T>
void Send(Shader& shader, const char* name, const T& value)
{
    shader.setUniform(name, value);
    ++gLightingCounters.uniformsSent;
}

void Bind(Shader* shader)
{
    Shader::bind(shader);
    ++gLightingCounters.shaderBinds;
}

void SetQuadratic(int light, float value)
{
    glLightf(GL_LIGHT0 + light, GL_QUADRATIC_ATTENUATION, value);
}

std::size_t BoundDynamicLights(const LightingEnvironment& environment)
{
    if (!environment.levelLoaded || environment.dynamicLights == nullptr)
        return 0;
    return std::min<std::size_t>(environment.dynamicLights->size(), 5);
}

// Updates one map's "uses..." flag and texture; the flip only for the normal map.
void SetMapUniforms(Shader& shader, const char* usesName, const char* mapName, Known& cachedPresent,
                    const sf::Texture*& cachedMap, const sf::Texture* map, bool present)
{
    if (ToKnown(present) != cachedPresent) {
        Send(shader, usesName, present ? 1.0f : 0.0f);
        cachedPresent = ToKnown(present);
    }
    if (present && map != nullptr && map != cachedMap) {
        Send(shader, mapName, *map);
        cachedMap = map;
    }
}

}  // namespace

void ClearLightingUniformCache()
{
    gCache = UniformCache();
    LightingApplied = false;
}

void ForgetLightingShader(const sf::Shader* shader)
{
    if (shader != nullptr && (shader == gCache.lastShader || shader == gCache.lastTarget))
        ClearLightingUniformCache();
}

void ForgetLightingTexture(const sf::Texture* texture)
{
    if (texture == nullptr)
        return;
    if (gCache.normalMap == texture)
        gCache.normalMap = nullptr;
    if (gCache.emissiveMap == texture)
        gCache.emissiveMap = nullptr;
    ForgetLastBoundTexture(texture);
}

void ApplyLightingUniforms(Shader* shader)
{
    const LightingEnvironment environment = CurrentLightingEnvironment();
    Shader* target = shader != nullptr ? shader : environment.lightingShader;
    // A change of the current lighting shader behind a null argument counts as a change too.
    const bool shaderChanged = shader != gCache.lastShader || target != gCache.lastTarget;
    if (shaderChanged)
        ClearLightingUniformCache();
    gCache.lastShader = shader;
    gCache.lastTarget = target;

    if (!LightingApplied)
        SetQuadratic(0, 3.5f);
    const PlayerLightValues* player = environment.levelLoaded ? environment.player : nullptr;
    const float reach = environment.farPlane * 0.75f;
    if (player != nullptr && player->hasWeapon)
        SetQuadratic(1, player->flashTimer > 0.0f ? reach : 0.0f);
    if (player != nullptr)
        SetQuadratic(2, player->flashlightOn ? reach : 0.0f);
    if (!environment.levelLoaded)
        return;

    const std::size_t bound = BoundDynamicLights(environment);
    for (std::size_t i = 0; i < bound; ++i)
        SetQuadratic(3 + static_cast<int>(i), (*environment.dynamicLights)[i]->range);
    const std::size_t n = environment.dynamicLights != nullptr ? environment.dynamicLights->size() : 0;
    const float enabled = static_cast<float>(std::clamp<std::size_t>(n + 3, 3, 8));

    if (target == nullptr)
        return;  // no lighting shader: the attenuations alone
    if (enabled != gCache.enabledLights || shaderChanged)
        Send(*target, "enabledLights", enabled);
    if (environment.windowSize != gCache.resolution || shaderChanged)
        Send(
            *target, "resolution",
            sf::Glsl::Vec2(static_cast<float>(environment.windowSize.x), static_cast<float>(environment.windowSize.y)));
    // LightingApplied stands for the shader bound, but other drawing unbinds programs behind it
    // (the chunk pass ends with none, SFML's own draws too): a texture uniform set then would go to
    // no program, and the object would be drawn without the shader.
    if (shader != nullptr || !LightingApplied || !Shader::IsCurrent(target))
        Bind(target);
    gCache.enabledLights = enabled;
    gCache.resolution = environment.windowSize;
    LightingApplied = true;
}

void SetNormalMapUniforms(const sf::Texture* normalMap, bool flip, bool present)
{
    Shader* shader = CurrentLightingEnvironment().lightingShader;
    if (shader == nullptr)
        return;
    SetMapUniforms(*shader, "usesNormalMap", "normalMap", gCache.normalMapPresent, gCache.normalMap, normalMap,
                   present);
    if (present && ToKnown(flip) != gCache.normalFlip) {
        // "_dxnormal" maps point their green axis the other way.
        Send(*shader, "normalFlip", flip ? -1.0f : 1.0f);
        gCache.normalFlip = ToKnown(flip);
    }
}

void SetEmissiveMapUniforms(const sf::Texture* emissiveMap, bool present)
{
    Shader* shader = CurrentLightingEnvironment().lightingShader;
    if (shader == nullptr)
        return;
    SetMapUniforms(*shader, "usesEmissiveMap", "emissiveMap", gCache.emissiveMapPresent, gCache.emissiveMap,
                   emissiveMap, present);
}

void ResetLights()
{
    if (!LightingApplied)
        return;
    LightingApplied = false;
    SetQuadratic(0, 0.0f);
    SetQuadratic(1, 0.0f);
    SetQuadratic(2, 0.01f);
    const std::size_t bound = BoundDynamicLights(CurrentLightingEnvironment());
    for (std::size_t i = 0; i < bound; ++i)
        SetQuadratic(3 + static_cast<int>(i), 0.01f);
    Bind(nullptr);
}
