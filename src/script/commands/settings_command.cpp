/*
 * Lets a script read the window size, the render scale and the time scale into variables, and
 * change the two scales while the game runs. CmdSettings chooses the reading or the changing half
 * by its first word. Answers go back as text through the engine's Evaluate, while a new scale is
 * checked against the window and then stored in the settings and the renderer alike.
 */
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <string>

#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/game_commands.h"
#include "script/script_engine.h"

namespace {
// The live window's size comes first, as it can differ from the one in the settings. Without a
// renderer or a window the settings' width and height stand in, so gSettings must exist by then.
sf::Vector2u WindowSize()
{
    if (gRenderer && gRenderer->window)
        return gRenderer->window->getSize();
    return {static_cast<unsigned>(gSettings->width), static_cast<unsigned>(gSettings->height)};
}

int32_t CheckSetting(ScriptEngine& engine, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return NotEnoughParameters("settings check");
    const std::string& word = arguments[1];
    // A word that matches none of the tests falls through to status 1 without a report.
    if (word == "resolution") {
        if (arguments.size() < 4)
            return NotEnoughParameters("settings check resolution");
        const sf::Vector2u size = WindowSize();
        engine.Evaluate(arguments[2], FloatToText(static_cast<float>(size.x), 10));
        engine.Evaluate(arguments[3], FloatToText(static_cast<float>(size.y), 10));
    }
    if (word == "scale") {
        if (arguments.size() < 3)
            return NotEnoughParameters("settings check scale");
        engine.Evaluate(arguments[2], FloatToText(gSettings->scale, 10));
    }
    if (word == "timescale") {
        if (arguments.size() < 3)
            return NotEnoughParameters("settings check timescale");
        engine.Evaluate(arguments[2], FloatToText(gSettings->timeScale, 10));
    }
    return 1;
}

// The post-effect targets are the window's size times the scale: each side must keep at least one
// pixel and stay within the largest texture the driver makes.
bool ScaleFitsWindow(float scale)
{
    // The finite test has to come first: nan makes both range comparisons below false and would
    // pass as a fitting scale.
    if (!std::isfinite(scale) || scale <= 0.0f)
        return false;
    const sf::Vector2u size = WindowSize();
    const float largest = static_cast<float>(sf::Texture::getMaximumSize());
    // A 1280 x 720 window with scale 0.001 gives sides of 1.28 and 0.72, and the second is under
    // one pixel, so the scale is refused. With a texture limit of 16384, scale 16 is refused as
    // well, since 1280 becomes 20480.
    for (const unsigned side : {size.x, size.y}) {
        const float scaled = static_cast<float>(side) * scale;
        if (scaled < 1.0f || scaled > largest)
            return false;
    }
    return true;
}

int32_t ChangeSetting(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        return NotEnoughParameters("settings set");
    const std::string& word = arguments[1];
    if (word == "scale") {
        if (arguments.size() < 3)
            return NotEnoughParameters("settings set scale");
        const float scale = TextToFloat(arguments[2]);
        if (!ScaleFitsWindow(scale))
            return RefuseNumber("settings set scale");
        gSettings->scale = scale;
        // Without a renderer only the settings take the scale. The renderer's own copy is set
        // before SetupPostEffects runs, because that call is given the window's plain size, not
        // the scaled one.
        if (gRenderer) {
            gRenderer->windowSettings.renderScale = scale;
            if (gRenderer->window) {
                const sf::Vector2u size = gRenderer->window->getSize();
                gRenderer->SetupPostEffects(static_cast<float>(size.x), static_cast<float>(size.y), false);
            }
        }
    }
    if (word == "timescale") {
        if (arguments.size() < 3)
            return NotEnoughParameters("settings set timescale");
        const float timeScale = TextToFloat(arguments[2]);
        // Zero is accepted here, unlike for the render scale. A refused number leaves the old time
        // scale in place.
        if (!std::isfinite(timeScale) || timeScale < 0.0f)
            return RefuseNumber("settings set timescale");
        gSettings->timeScale = timeScale;
    }
    return 1;
}
}  // namespace

int32_t CmdSettings(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("settings");
    // Both halves dereference gSettings without a test of their own, so this line has to stay
    // ahead of them.
    if (!gSettings)
        return 1;
    if (arguments[0] == "check")
        return CheckSetting(engine, arguments);
    if (arguments[0] == "set")
        return ChangeSetting(arguments);
    return 1;
}
