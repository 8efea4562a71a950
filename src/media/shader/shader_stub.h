// Least shader calls the lighting code needs until the engine's shader class lands: binding (the
// engine's bind skips a program switch for the shader bound last) and re-binding texture units.
#pragma once

namespace sf { class Shader; }

void BindShader(const sf::Shader* shader);
void RebindShaderTextures(const sf::Shader& shader);
