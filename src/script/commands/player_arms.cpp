// "player weapon": the weapon in hand by slot number, counted from 0 in the definitions' order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "entities/player/player.h"
#include "entities/weapon/weapon.h"
#include "script/commands/command_conventions.h"
#include "script/commands/player_command_parts.h"
#include "script/script_engine.h"

namespace {

constexpr int32_t kLastSlot = 1023;

// The owned slot the word names; null for a negative, unowned or missing one. Above the last slot
// the script is told with the sub-command's own wording.
Weapon* OwnedSlot(Player& player, int32_t slot, const std::string& tooHigh)
{
    if (slot > kLastSlot) {
        ReportScriptError(tooHigh);
        return nullptr;
    }
    if (slot < 0 || static_cast<std::size_t>(slot) >= player.weapons.size())
        return nullptr;
    Weapon& weapon = player.weapons[static_cast<std::size_t>(slot)];
    return weapon.owned ? &weapon : nullptr;
}

// Unlike a switch by selection, this lowers the weapon in hand from any of its states.
void Holster(Player& player)
{
    if (player.currentWeapon == -1)
        return;
    player.pendingWeapon = -1;
    player.switchDirection = -1;
    Weapon* inHand = WeaponInHand(&player);
    if (inHand && inHand->SetState("HOLSTER", false, false)) {
        player.holstering = true;
        player.switchDirection = 0;
    }
}

}  // namespace

void ArmPlayer(Player& player, const std::vector<std::string>& arguments)
{
    const std::string& how = arguments[1];
    if (how == "holster") {
        Holster(player);
        return;
    }
    if (how != "set" && how != "reload" && how != "draw")
        return;
    if (arguments.size() < 3) {
        NotEnoughParameters("player weapon " + how);
        return;
    }
    const int32_t slot = PlayerWhole(arguments[2]);
    if (how == "draw") {
        if (slot >= 0 && slot <= kLastSlot)
            player.SelectWeapon(slot);
    } else if (how == "set") {
        if (OwnedSlot(player, slot, "'player weapon set' was used with a weapon ID above 1023"))
            player.SelectWeapon(slot);
    } else if (Weapon* weapon =
                   OwnedSlot(player, slot, "'player weapon reload' was specified with a weapon ID above 1023")) {
        weapon->RefillMagazine();
    }
}
