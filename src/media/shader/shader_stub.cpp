#include "media/shader/shader_stub.h"

#include <SFML/Graphics/Shader.hpp>

void BindShader(const sf::Shader* shader) { sf::Shader::bind(shader); }

// SFML's bind also binds the shader's textures to their units.
void RebindShaderTextures(const sf::Shader& shader) { sf::Shader::bind(&shader); }
