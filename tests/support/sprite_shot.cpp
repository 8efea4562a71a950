/*
 * Sets the GL state a sprite test draws with, then copies the drawn pixels out; the caller draws
 * between the two calls, in the same context.
 */
#include "support/sprite_shot.h"

#include <GL/glew.h>

void ClearSpriteShot(int pixels)
{
    glViewport(0, 0, pixels, pixels);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<unsigned char> ReadSpriteShot(int pixels)
{
    // Four bytes per pixel keep rows free of padding under GL's default pack alignment.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels) * 4, 0);
    glReadPixels(0, 0, pixels, pixels, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}
