#pragma once
// What GL holds for a texture, for tests of how textures are made.
#include <GL/glew.h>

namespace sf {
class Texture;
}

// The width of the texture's mipmap level; 0 for a level it does not have (level 1 and up exist
// only with mipmaps).
GLint TextureLevelWidth(const sf::Texture& texture, GLint level);
