/*
 * Changes the running player's weapon slots, ammunition and keys from script words, reading
 * numbers as whole numbers once carriage returns are removed. Both handlers first let a line wait
 * for a level that is not built yet, then need a running player, and only then look at the words.
 * Script numbers become pointers through two shared lookups that give null outside their range, so
 * callers test the pointer before writing. Weapon changes also reach PlayerCarryOver, which is
 * kept apart from the player object.
 */
#include "script/commands/give_take_commands.h"

#include <cstddef>

#include "core/math/saturating_int.h"
#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/player_carry_over.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"

namespace {

constexpr int32_t kLastWeaponNumber = 1022;

int32_t Whole(const std::string& text)
{
    return TextToInt(RemoveCR(text));
}

// The slot of a weapon number the commands act on; null outside 1 to 1022.
Weapon* SlotOf(Player& player, int32_t number)
{
    if (number < 1 || number > kLastWeaponNumber)
        return nullptr;
    return &player.weapons[static_cast<std::size_t>(number - 1)];
}

// The key a number names; null (after the script error) outside the player's three keys.
bool* KeyOf(Player& player, int32_t number, const std::string& words)
{
    // The sign is tested before the cast, which would turn -1 into a huge index; with three keys,
    // 2 passes and 3 is reported.
    if (number < 0 || static_cast<std::size_t>(number) >= player.keys.size()) {
        ReportScriptError("Invalid key specified with '" + words + "' command");
        return nullptr;
    }
    return &player.keys[static_cast<std::size_t>(number)];
}

// The maximum ammunition of the weapon definition; false when the number names none.
bool DefinitionMaxAmmo(int32_t number, int32_t& amount)
{
    // Relies on the caller having passed the number through SlotOf, so number - 1 is not negative
    // here. The definition table may be shorter than the slots or hold null entries; either way
    // amount stays untouched.
    if (!gGameResources || static_cast<std::size_t>(number - 1) >= gGameResources->weapons.size())
        return false;
    const WeaponInfo* info = gGameResources->weapons[static_cast<std::size_t>(number - 1)].get();
    if (!info)
        return false;
    amount = info->maxAmmo;
    return true;
}

void GiveAmmo(Player& player, const std::vector<std::string>& arguments)
{
    const int32_t number = Whole(arguments[1]);
    Weapon* weapon = SlotOf(player, number);
    if (!weapon)
        return;
    int32_t amount = 0;
    if (arguments.size() > 2)
        amount = Whole(arguments[2]);
    else if (!DefinitionMaxAmmo(number, amount))
        return;
    if (!weapon->available)
        return;
    // Added in 64 bits so that a huge count cannot wrap, then cut to the slot's maximum: 90 plus
    // 50 with a maximum of 100 gives 100.
    weapon->ammo = ClampedInt32(static_cast<int64_t>(weapon->ammo) + amount);
    if (weapon->ammo > weapon->maxAmmo)
        weapon->ammo = weapon->maxAmmo;
}

void TakeWeapon(Player& player, int32_t number)
{
    Weapon* weapon = SlotOf(player, number);
    if (!weapon)
        return;
    const int32_t slot = number - 1;
    if (weapon->owned) {
        weapon->owned = false;
        // A pending switch to the lost weapon counts as well. Both fields are cleared together, so
        // a switch from it to another weapon is dropped too.
        if (player.currentWeapon == slot || player.pendingWeapon == slot) {
            player.currentWeapon = -1;
            player.pendingWeapon = -1;
        }
    }
    // Stands outside the ownership test, so the carry-over record is cleared even when the player
    // did not own the weapon.
    PlayerCarryOver.owned[static_cast<std::size_t>(slot)] = 0;
}

}  // namespace

int32_t CmdGive(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (DeferUntilLevelBuilt("give", arguments))
        return 1;
    Player* player = RunningPlayer();
    if (!player)
        return NeedsRunningLevel("give");
    if (arguments.empty()) {
        ReportScriptError("Invalid 'give' command");
        return 1;
    }
    const std::string word = RemoveCR(arguments[0]);
    if (word != "weapon" && word != "ammo" && word != "key") {
        ReportScriptWarning("Unknown 'give' command");
        return 1;
    }
    if (arguments.size() < 2)
        return NotEnoughParameters("give " + word);
    const int32_t number = Whole(arguments[1]);
    if (word == "weapon") {
        if (SlotOf(*player, number)) {
            player->GiveWeapon(number - 1);
            PlayerCarryOver.currentWeapon = number - 1;
        }
    } else if (word == "ammo") {
        GiveAmmo(*player, arguments);
    } else if (bool* key = KeyOf(*player, number, "give key")) {
        *key = true;
    }
    return 1;
}

int32_t CmdTake(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (DeferUntilLevelBuilt("take", arguments))
        return 1;
    Player* player = RunningPlayer();
    if (!player)
        return NeedsRunningLevel("take");
    if (arguments.size() < 2)
        return NotEnoughParameters("take");
    // Cleaned before the comparisons below, since a word still ending in a carriage return would
    // match no branch.
    RemoveCRInPlace(arguments[0]);
    RemoveCRInPlace(arguments[1]);
    const std::string& word = arguments[0];
    const int32_t number = TextToInt(arguments[1]);
    if (word == "weapon") {
        TakeWeapon(*player, number);
    } else if (word == "ammo") {
        if (Weapon* weapon = SlotOf(*player, number)) {
            weapon->ammo = 0;
            weapon->magazine = 0;
        }
    } else if (word == "key") {
        if (bool* key = KeyOf(*player, number, "take key"))
            *key = false;
    }
    return 1;
}
