/*
 * Sends a range's value to whatever its key names. WriteValue first tries the table of
 * whole-number settings, then the keys that need more than a plain store, such as passing the
 * value on to the renderer or the sound volumes. A "resolution" value is an index into the menu's
 * display modes and goes through WriteResolution.
 */
#include <SFML/Window/VideoMode.hpp>

#include <algorithm>
#include <cstdio>

#include "core/settings/settings.h"
#include "core/text/word_table.h"
#include "core/vars/numbers.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/range.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "script/variables.h"

namespace {
struct WholeKey {
    const char* key;
    // A pointer to member lets one table row name the setting to write, so a further int setting
    // needs only a row here.
    int Settings::*whole;
};
constexpr WholeKey kWholeKeys[] = {
    {"particlesnumber", &Settings::particlesnumber},
    {"decalsnumber", &Settings::decalsnumber},
    {"lightingquality", &Settings::lightingquality},
    {"subdivision", &Settings::subdivision},
};
}  // namespace

void Range::WriteValue()
{
    // WriteResolution uses gSettings without a test of its own and relies on this one.
    if (!gSettings)
        return;
    Settings& settings = *gSettings;
    if (const WholeKey* entry = FindByWord(kWholeKeys, action, &WholeKey::key)) {
        settings.*entry->whole = static_cast<int>(value);
        return;
    }
    if (action == "sound" || action == "music") {
        (action == "sound" ? settings.sounds : settings.music) = value;
        ApplyMasterVolumes(settings.music, settings.sounds);
    } else if (action == "framelimit") {
        settings.framelimit = static_cast<int>(value);
        if (gRenderer)
            gRenderer->windowSettings.frameLimit = settings.framelimit;
    } else if (action == "mousex") {
        // The setting holds the reciprocal: a shown 4 is stored as 0.25, and kRangeSettings turns
        // it back when the range is made.
        settings.mousex = 1.0f / value;
    } else if (action == "mousey") {
        settings.mousey = 1.0f / value;
    } else if (action == "bloomintensity") {
        settings.bloomintensity = value;
    } else if (action.starts_with("db.")) {
        SetVariable(nullptr, action, FloatToText(value, 10));
    } else if (action == "fov") {
        settings.fov = value;
        if (gRenderer)
            gRenderer->fov = value;
    } else if (action == "resolution") {
        WriteResolution();
    } else if (action == "weaponinertiascale") {
        settings.weaponinertiascale = value;
    }
}

void Range::WriteResolution()
{
    const std::vector<sf::VideoMode>& modes = menu_.displayModes;
    // No modes (the maximum then is 4294967295) or a value past the list: nothing to read there.
    if (modes.empty())
        return;
    // With 3 modes a value of 5 becomes 2, and a negative one 0. The result is stored in value, so
    // the next step starts from a mode that exists.
    value = value > 0.0f ? std::min(value, static_cast<float>(modes.size() - 1)) : 0.0f;
    const sf::VideoMode& mode = modes[static_cast<std::size_t>(value)];
    gSettings->pendingWidth = static_cast<float>(mode.width);
    gSettings->pendingHeight = static_cast<float>(mode.height);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.f x %.f", static_cast<double>(mode.width), static_cast<double>(mode.height));
    label = shown;
}
