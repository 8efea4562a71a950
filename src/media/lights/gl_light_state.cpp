/*
 * Shadows GL's light switches and last bound texture so that repeated requests cost no GL call.
 * The records hold only while other code changes that state through these functions or resets the
 * records afterwards.
 */
#include "media/lights/gl_light_state.h"

#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>

std::uint8_t GLLightEnabled[8] = {};
bool LightingApplied = false;
const sf::Texture* LastBoundTexture = nullptr;

void EnableGLLight(int index)
{
    if (index < 0 || index > 7 || GLLightEnabled[index])
        return;
    glEnable(GL_LIGHT0 + index);
    GLLightEnabled[index] = 1;
}

void DisableGLLight(int index)
{
    if (index < 0 || index > 7 || !GLLightEnabled[index])
        return;
    glDisable(GL_LIGHT0 + index);
    GLLightEnabled[index] = 0;
}

// Clears the records without touching GL; DisableGLLight then skips every light until it is
// enabled again.
void ClearGLLightEnabled()
{
    for (std::uint8_t& flag : GLLightEnabled)
        flag = 0;
}

void BindTextureOnce(const sf::Texture* texture)
{
    if (texture == LastBoundTexture)
        return;
    sf::Texture::bind(texture, sf::Texture::Normalized);
    LastBoundTexture = texture;
}

// Null forgets whatever is recorded; another texture's address leaves the record alone.
void ForgetLastBoundTexture(const sf::Texture* texture)
{
    if (texture == nullptr || texture == LastBoundTexture)
        LastBoundTexture = nullptr;
}
