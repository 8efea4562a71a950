/*
 * Hands the level to the HUD drawing with three scale factors, once the renderer, its window,
 * settings and definitions exist.
 */
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "media/renderer/renderer.h"
#include "world/hud_drawing.h"
#include "world/map.h"

void Map::DrawHUD()
{
    if (!gRenderer || !gRenderer->window || !gSettings || !gGameResources)
        return;
    DrawHeadsUpDisplay(*gRenderer->window, *this,
                       {gSettings->uiScaleX, gSettings->uiScaleY, gRenderer->interfaceScale});
}
