#include "support/test_renderer.h"

#include "core/settings/settings.h"
#include "media/renderer/renderer.h"

TestRenderer::TestRenderer(WindowSettings settings, int width, int height)
{
    if (!gSettings)
        gSettings = new Settings("Config.ini");
    gRenderer = new Renderer(width, height, settings);
}

TestRenderer::~TestRenderer()
{
    delete gRenderer;
    gRenderer = nullptr;
    delete gSettings;
    gSettings = nullptr;
}
