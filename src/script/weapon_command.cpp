#include "script/weapon_command.h"

#include <cmath>

#include "core/math/saturating_int.h"
#include "core/text/word_table.h"
#include "core/vars/numbers.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/player/player_weapon_switch.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/script_engine.h"

namespace {

// The slot is null while no level runs. Each writer converts the value text itself: most convert
// it once per place they write, so a word that is no number logs its error twice.
using StatWriter = void (*)(Weapon* weapon, WeaponInfo& info, const std::string& value);

template <auto WeaponField, auto InfoField>
void WriteWhole(Weapon* weapon, WeaponInfo& info, const std::string& value)
{
    if (weapon)
        weapon->*WeaponField = TextToInt(value);
    info.*InfoField = TextToInt(value);
}

template <auto WeaponField, auto InfoField>
void WriteNumber(Weapon* weapon, WeaponInfo& info, const std::string& value)
{
    if (weapon)
        weapon->*WeaponField = TextToFloat(value);
    info.*InfoField = TextToFloat(value);
}

void WriteMaxAmmo(Weapon* weapon, WeaponInfo& info, const std::string& value)
{
    const int32_t most = TextToInt(value);
    if (weapon)
        weapon->maxAmmo = most;
    info.maxAmmo = most;
}

// The rate of every frame of the second state; the definition keeps the whole part.
void WriteFireRate(Weapon* weapon, WeaponInfo& info, const std::string& value)
{
    const float rate = TextToFloat(value);
    if (weapon && weapon->states.size() < 2)
        return;
    info.fireRate = SaturatingInt32(rate);
    if (weapon)
        for (StateFrame& frame : weapon->states[1].frames)
            frame.rate = rate;
}

// The third frame of the third state runs at a tenth of the value; the definition keeps the whole part.
void WriteReloadSpeed(Weapon* weapon, WeaponInfo& info, const std::string& value)
{
    if (weapon && (weapon->states.size() < 3 || weapon->states[2].frames.size() < 3))
        return;
    if (weapon)
        weapon->states[2].frames[2].rate = TextToFloat(value) * 0.1f;
    info.reloadRate = SaturatingInt32(TextToFloat(value));
}

struct Stat {
    const char* word;
    StatWriter write;
};

const Stat kStats[] = {
    {"maxammo", WriteMaxAmmo},
    {"magsize", WriteWhole<&Weapon::magazineSize, &WeaponInfo::magazine>},
    {"damage", WriteWhole<&Weapon::damage, &WeaponInfo::damage>},
    {"firerate", WriteFireRate},
    {"bullets", WriteWhole<&Weapon::bullets, &WeaponInfo::pellets>},
    {"reloadspeed", WriteReloadSpeed},
    {"projectilespeed", WriteNumber<&Weapon::projectileSpeed, &WeaponInfo::projectileSpeed>},
    {"explosion", WriteNumber<&Weapon::explosion, &WeaponInfo::explosion>},
    {"recoil", WriteNumber<&Weapon::recoil, &WeaponInfo::recoil>},
    {"spread", WriteNumber<&Weapon::spread, &WeaponInfo::spread>},
    {"recoilrecovery", WriteNumber<&Weapon::recoilRecovery, &WeaponInfo::recoilRecovery>},
    {"range", WriteNumber<&Weapon::range, &WeaponInfo::rangeFactor>},
};

const Stat* FindStat(const std::string& word)
{
    return FindByWord(kStats, word, &Stat::word);
}

}  // namespace

int32_t RunWeaponCommand(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2)
        return NotEnoughParameters("weapon");
    bool isNumber = true;
    const double number = std::floor(TextToFloat(arguments[1], &isNumber));
    if (!isNumber)
        return 0;
    const Stat* stat = FindStat(arguments[0]);
    if (!stat) {
        ReportScriptError("Unknown 'weapon' command");
        return 1;
    }
    if (arguments.size() < 3)
        return NotEnoughParameters(std::string("weapon ") + stat->word);
    if (!(number >= 1.0 && number <= WeaponDefinitionCount())) {
        ReportScriptError("Invalid weapon number specified with 'weapon' command");
        return 1;
    }
    const auto index = static_cast<std::size_t>(number) - 1;
    WeaponInfo* info = gGameResources->weapons[index].get();
    if (!info) {
        ReportScriptError("Invalid weapon number specified with 'weapon' command");
        return 1;
    }
    Player* player = RunningPlayer();
    Weapon* weapon = player && index < player->weapons.size() ? &player->weapons[index] : nullptr;
    // Refused as "light" refuses such numbers: a saved game could not hold them. A word that is no
    // number passes: the writers log it and take 0.
    if (!AllFiniteWords({arguments[2]}, std::string("weapon ") + stat->word))
        return 0;
    stat->write(weapon, *info, arguments[2]);
    return 1;
}
