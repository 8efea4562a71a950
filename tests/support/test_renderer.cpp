/*
 * Makes the settings before the renderer and deletes them after it; settings already in place are
 * neither replaced nor deleted.
 */
#include "support/test_renderer.h"

#include "core/settings/settings.h"
#include "media/renderer/renderer.h"

TestRenderer::TestRenderer(WindowSettings settings, int width, int height)
{
    if (!gSettings) {
        gSettings = new Settings("Config.ini");
        madeSettings_ = true;
    }
    gRenderer = new Renderer(width, height, settings);
}

TestRenderer::~TestRenderer()
{
    delete gRenderer;
    gRenderer = nullptr;
    if (madeSettings_) {
        delete gSettings;
        gSettings = nullptr;
    }
}
