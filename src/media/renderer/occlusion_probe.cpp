/*
 * Judges support by whether one query call raises a GL error.
 */
#include <GL/glew.h>

#include "media/renderer/occlusion_probe.h"

bool ProbeOcclusionQueries()
{
    // Errors left by earlier calls would otherwise be blamed on the query.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!glGetQueryiv)
        return false;
    GLint counterBits = 0;
    glGetQueryiv(GL_ANY_SAMPLES_PASSED, GL_QUERY_COUNTER_BITS, &counterBits);
    return glGetError() == GL_NO_ERROR;
}
