/*
 * Holds what the visual-novel commands share: the test for their state, the scales from reference
 * screen to window, the limits of a character size and the table of their words. Both scales read
 * gSettings directly, so it must exist before they are called.
 */
#include "script/commands/vn_commands.h"

#include <algorithm>
#include <cmath>

#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "frontend/game_state_vn.h"
#include "frontend/vn/vn_label_component.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"
#include "states/game_state.h"

bool InVNState()
{
    // The pointer is tested first because two null pointers would compare equal.
    return VNState && CurrentGameState == VNState;
}

sf::Vector2f ReferenceScale()
{
    return {gSettings->width / 1280.0f, gSettings->height / 720.0f};
}

sf::Vector2f PictureScale()
{
    return {gSettings->width * 0.00078125f, gSettings->height * 0.0013888889f};
}

uint32_t CharacterSizeOf(float size)
{
    // The value is brought into the signed range and clamped before the cast, as casting a
    // negative float to unsigned is undefined. 24.9 gives 24, -3 gives 1 and 5000 gives 2048.
    return static_cast<uint32_t>(std::clamp(SaturatingInt32(std::floor(size)), 1, kMaxLabelCharacterSize));
}

void RegisterVNCommands(ScriptEngine& engine)
{
    RegisterEngineCommands(
        engine,
        {
            {"image", CmdImage}, {"bg", CmdBg},     {"show", CmdShow},       {"hide", CmdHide},     {"move", CmdMove},
            {"front", CmdFront}, {"back", CmdBack}, {"button", CmdButton},   {"carea", CmdCarea},   {"label", CmdLabel},
            {"sound", CmdSound}, {"play", CmdPlay}, {"stop", CmdStop},       {"vn", CmdVn},         {"text", CmdText},
            {"font", CmdFont},   {"auto", CmdAuto}, {"timeout", CmdTimeout}, {"status", CmdStatus},
        });
}
