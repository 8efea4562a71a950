#pragma once
// The per-pixel lighting path: the lighting shader reads the fixed-function light state, with a few
// values given other meanings, plus a handful of uniforms. Uniforms are sent only when their value
// or the shader changes, and the shader is bound once while LightingApplied holds.
#include <cstdint>

namespace sf {
class Shader;
class Texture;
}  // namespace sf
class Shader;

// Switches the GL light state to the shader's meanings and sends the changed uniforms. Null stands
// for the asset store's current lighting shader.
void ApplyLightingUniforms(Shader* shader);
// Both work on the current lighting shader.
void SetNormalMapUniforms(const sf::Texture* normalMap, bool flip, bool present);
void SetEmissiveMapUniforms(const sf::Texture* emissiveMap, bool present);
// Back to fixed-function meanings; nothing when the lighting uniforms are not applied.
void ResetLights();

// Destroyed shaders and textures must leave the cache, so that a new object made at the same
// address is not taken for the old one and left without its uniforms.
void ForgetLightingShader(const sf::Shader* shader);
void ForgetLightingTexture(const sf::Texture* texture);
void ClearLightingUniformCache();

// How much the lighting path sent to GL: a seam for tests and profiling.
struct LightingCounters {
    std::uint64_t uniformsSent = 0;
    std::uint64_t shaderBinds = 0;
};
extern LightingCounters gLightingCounters;
