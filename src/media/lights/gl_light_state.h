#pragma once
// Process-wide GL light and binding records (main thread only). Every light is switched through
// GLLightEnabled so that GL sees an enable or disable only when the state really changes.
#include <cstdint>

namespace sf {
class Texture;
}

extern std::uint8_t GLLightEnabled[8];
// The GL light state carries the lighting shader's meanings (set by ApplyLightingUniforms).
extern bool LightingApplied;
// The texture bound last by the mesh, sprite and model draws.
extern const sf::Texture* LastBoundTexture;

void EnableGLLight(int index);
void DisableGLLight(int index);
void ClearGLLightEnabled();

// Binds the texture (normalised coordinates) unless it is LastBoundTexture, and records it.
void BindTextureOnce(const sf::Texture* texture);
// Forgets the record, so the next draw binds again; for code that binds textures behind it and for
// textures being destroyed (a new texture at the same address must not be taken for the old one).
void ForgetLastBoundTexture(const sf::Texture* texture = nullptr);
