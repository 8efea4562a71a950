#include "script/weapon_command.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "core/math/saturating_int.h"
#include "core/vars/numbers.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/running_level.h"

namespace {

using StatSetter = std::function<void(Weapon&, WeaponInfo*, float)>;

// Whole-number stats take the value rounded down, as the script numbers are.
int32_t Whole(float value)
{
    return SaturatingInt32(std::floor(value));
}

const std::unordered_map<std::string, StatSetter>& Setters()
{
    static const std::unordered_map<std::string, StatSetter> setters = {
        {"maxammo",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.maxAmmo = Whole(v);
             if (info)
                 info->maxAmmo = Whole(v);
         }},
        {"magsize",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.magazineSize = Whole(v);
             if (info)
                 info->magazine = Whole(v);
         }},
        {"damage",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.damage = Whole(v);
             if (info)
                 info->damage = Whole(v);
         }},
        {"firerate",
         [](Weapon&, WeaponInfo* info, float v) {
             if (info)
                 info->fireRate = Whole(v);
         }},
        {"bullets",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.bullets = Whole(v);
             if (info)
                 info->pellets = Whole(v);
         }},
        {"reloadspeed",
         [](Weapon&, WeaponInfo* info, float v) {
             if (info)
                 info->reloadRate = Whole(v);
         }},
        {"projectilespeed",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.projectileSpeed = v;
             if (info)
                 info->projectileSpeed = v;
         }},
        {"explosion",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.explosion = v;
             if (info)
                 info->explosion = v;
         }},
        {"recoil",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.recoil = v;
             if (info)
                 info->recoil = v;
         }},
        {"spread",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.spread = v;
             if (info)
                 info->spread = v;
         }},
        {"recoilrecovery",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.recoilRecovery = v;
             if (info)
                 info->recoilRecovery = v;
         }},
        {"range",
         [](Weapon& w, WeaponInfo* info, float v) {
             w.range = v;
             if (info)
                 info->rangeFactor = v;
         }},
    };
    return setters;
}

}  // namespace

int32_t RunWeaponCommand(const std::vector<std::string>& arguments)
{
    Player* player = RunningPlayer();
    if (arguments.size() < 3 || !player)
        return 0;
    const auto setter = Setters().find(arguments[0]);
    const int32_t number = TextToInt(arguments[1]);
    if (setter == Setters().end() || number < 1 || static_cast<std::size_t>(number) > player->weapons.size())
        return 0;
    Weapon& weapon = player->weapons[static_cast<std::size_t>(number) - 1];
    setter->second(weapon, weapon.definition, TextToFloat(arguments[2]));
    return 1;
}
