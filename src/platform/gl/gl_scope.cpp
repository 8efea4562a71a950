#include "platform/gl/gl_scope.h"

#include <GL/glew.h>

bool LoadGlFunctions()
{
    static bool loaded = false;
    if (loaded)
        return true;
    if (sf::Context::getActiveContextId() == 0)
        return false;
    glewExperimental = GL_TRUE;
    // GLEW 2.2 reports a missing GLX display under some set-ups even when the core entry points
    // resolved, so the pointers themselves decide.
    glewInit();
    loaded = glUseProgram != nullptr && glCompressedTexImage2D != nullptr && glActiveTexture != nullptr;
    return loaded;
}

GlScope::GlScope()
{
    if (sf::Context::getActiveContextId() == 0)
        ownContext.emplace();
    ready = LoadGlFunctions();
}
