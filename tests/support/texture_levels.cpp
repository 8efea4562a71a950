/*
 * Binds the texture for the query and leaves none bound afterwards; an earlier binding is not
 * restored.
 */
#include "support/texture_levels.h"

#include <SFML/Graphics/Texture.hpp>

GLint TextureLevelWidth(const sf::Texture& texture, GLint level)
{
    GLint width = 0;
    sf::Texture::bind(&texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    sf::Texture::bind(nullptr);
    return width;
}
