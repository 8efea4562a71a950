#include "entities/shadow/stencil_shadow.h"

#include <GL/glew.h>

namespace {

constexpr float kDepthPull = -2.0f;

}  // namespace

void BeginStencilCount()
{
    glDisable(GL_LIGHTING);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
}

void CountInFront()
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDepthPull, kDepthPull);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

void CountOutAtDepth()
{
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
}

void ShowCounted()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
    // Reset also where the showing pass fails the depth test: the stencil is not cleared between
    // frames, so a count left behind would darken later frames.
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
}

void EndStencilShadow()
{
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}
