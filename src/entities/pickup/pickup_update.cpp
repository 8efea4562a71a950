/*
 * Runs one pickup's update: it records the map cell once, then tests reach and, if the settings
 * ask for it, the use key. Apply decides whether the player can use the pickup; only then is it
 * reported to the level.
 */
#include <cmath>

#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "entities/pickup/pickup.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "platform/input/gamepad.h"
#include "world/map.h"

namespace {

constexpr float kCell = 64.0f;

// The key must go down again for each pickup; the pad's B button takes while it is held.
bool UseAsked()
{
    if (!gRenderer || !gSettings)
        return false;
    const InputState& input = gRenderer->input;
    return input.WasKeyPressed(gSettings->use) || input.IsPadButtonDown(PadButton::B);
}

}  // namespace

void Pickup::Update(float)
{
    if (!placed) {
        placed = true;
        cellX = SaturatingInt32(std::floor(position.x / kCell));
        // Undoes the negated z: -100 / 64 rounds down to -2, giving cell 1.
        cellZ = SaturatingInt32(-std::floor(position.z / kCell) - 1.0f);
    }
    if (taken || !player || !InReach(*player))
        return;
    if (gSettings && gSettings->pickupsNeedUse) {
        player->usePrompt = true;
        if (!UseAsked())
            return;
    }
    Apply();
    // Still unset when Apply refused, so the pickup stays and is tried again next update.
    if (!taken)
        return;
    if (Map* level = RunningLevel())
        level->takenPickups.push_back(
            {SaturatingInt32(position.x), SaturatingInt32(position.y), SaturatingInt32(position.z), mapCode, {}});
}
