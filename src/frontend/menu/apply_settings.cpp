#include "frontend/menu/apply_settings.h"

#include "core/config/config_file.h"
#include "core/settings/settings.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"

namespace {
// A "width" or "height" checkbox leaves 0 or 1 as the pending size: a window of no pixels would
// have no interface scale, so such a size keeps the window's own.
void KeepUsableWindowSize(Settings& settings)
{
    if (settings.pendingWidth < 1.0f)
        settings.pendingWidth = settings.width;
    if (settings.pendingHeight < 1.0f)
        settings.pendingHeight = settings.height;
}
}  // namespace

void ApplySettings(Menu& menu)
{
    SaveSettings();
    if (gSettings)
        ApplyMasterVolumes(gSettings->music, gSettings->sounds);
    menu.page = 0;
    if (gRenderer && gSettings) {
        KeepUsableWindowSize(*gSettings);
        gRenderer->RecreateWindow();
    }
    // Again: "Config.ini" gets the size the window took.
    SaveSettings();
    menu.SetTextSize();
}
