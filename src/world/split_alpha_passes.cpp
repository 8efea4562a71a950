/*
 * Sets the OpenGL depth, blend and alpha-test state around a caller's draw callback, which must
 * leave that state alone for the passes to work.
 */
#include "world/split_alpha_passes.h"

#include <GL/glew.h>

#include "core/settings/settings.h"

namespace {
// Of the 8-bit alphas only 255 reaches this; 254 / 255 is about 0.996 and goes to the blended
// pass.
constexpr float kSolidAlpha = 0.9999f;
constexpr float kFrameAlphaReference = 0.01f;
}  // namespace

void DrawInSplitAlphaPasses(const std::function<void()>& draw)
{
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, kSolidAlpha);
    draw();
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LESS, kSolidAlpha);
    draw();
    glDepthMask(GL_TRUE);
    glAlphaFunc(GL_GEQUAL, kFrameAlphaReference);
}

void DrawInAlphaPasses(const std::function<void()>& draw)
{
    if (gSettings != nullptr && gSettings->alphablendmode == 1)
        DrawInSplitAlphaPasses(draw);
    else
        draw();
}
