// Choosing weapons from the keyboard, the wheel and the pad's d-pad.
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_input_keys.h"
#include "entities/player/player_weapon_switch.h"
#include "media/renderer/renderer.h"

using namespace PlayerKeys;

namespace {

constexpr float kCycleCooldown = 0.25f;  // seconds between two wheel or pad steps

bool InIdle(const Weapon* weapon)
{
    return !weapon || (weapon->currentState && weapon->currentState->name == "IDLE");
}

// Key 0 lowers the weapon in hand, through its own "HOLSTER" state when it has one, and takes none.
void EmptyHand(Player& player)
{
    Weapon* weapon = WeaponInHand(&player);
    if (!weapon)
        return;
    player.pendingWeapon = -1;
    player.switchDirection = -1;
    if (weapon->SetState("HOLSTER", false, false)) {
        player.holstering = true;
        player.switchDirection = 0;
    }
}

}  // namespace

void PlayerInputController::SelectWeapons(Player& player, float dt)
{
    const InputState& input = gRenderer->input;
    if (gSettings->digitKeysSelectWeapons && input.hasFocus) {
        for (int slot = 0; slot < 9; ++slot)
            if (WentDown(input, sf::Keyboard::Num1 + slot))
                player.SelectWeapon(slot);
        if (WentDown(input, sf::Keyboard::Num0))
            EmptyHand(player);
    }
    CycleWeapons(player, dt);
}

// One step per notch or d-pad press, skipping what the player does not own, only from "IDLE"
// and not sooner than the cooldown; a step that cannot happen is dropped, not kept for later.
void PlayerInputController::CycleWeapons(Player& player, float dt)
{
    const InputState& input = gRenderer->input;
    player.cycleCooldown -= dt;
    int direction = (PadHeld(input, PadButton::DpadRight) ? 1 : 0) - (PadHeld(input, PadButton::DpadLeft) ? 1 : 0);
    if (input.hasFocus && !Blocked(input) && std::isfinite(input.wheelDelta))
        direction += static_cast<int>(std::clamp(std::trunc(input.wheelDelta), -2.0f, 2.0f));
    direction = std::clamp(direction, -1, 1);
    const int32_t count = WeaponDefinitionCount();
    if (direction == 0 || count <= 0 || !InIdle(WeaponInHand(&player)) || player.cycleCooldown > 0.0f)
        return;
    // A slot number from elsewhere may lie far outside; stepping from the edge wraps the same way.
    player.cycleIndex = std::clamp(player.cycleIndex, -1, count);
    for (int32_t step = 0; step < count; ++step) {
        player.cycleIndex += direction;
        if (player.cycleIndex >= count)
            player.cycleIndex = 0;
        else if (player.cycleIndex < 0)
            player.cycleIndex = count - 1;
        if (player.weapons[static_cast<std::size_t>(player.cycleIndex)].owned
            && IsUsableSlot(player, player.cycleIndex))
            break;
    }
    player.SelectWeapon(player.cycleIndex);
    player.cycleCooldown = kCycleCooldown;
}
