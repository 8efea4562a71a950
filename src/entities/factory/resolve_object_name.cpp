/*
 * Turns an object name into a type code and an index by trying rules in a fixed order until one
 * fits. Definition names come before the built-in patterns, so an enemy named "Key1" hides the
 * key. The helpers write their result only on a match, so a failed rule leaves nothing behind for
 * the next.
 */
#include "entities/factory/resolve_object_name.h"

#include <cmath>
#include <string_view>

#include "core/vars/numbers.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"

namespace {

constexpr int32_t kWeaponSlots = 1024;

template <typename Info>
bool FindByName(const DefinitionList<Info>& list, const std::string& name, int32_t type, MapObjectRef& found)
{
    // Of two definitions with the same name the earlier one wins.
    for (const Info* info : list) {
        if (info && info->name == name) {
            found = {type, info->id};
            return true;
        }
    }
    return false;
}

// "Ammo" or "Weapon" followed by a slot number counted from 1. The number is range-tested as read,
// before it becomes an index: "Ammo1e12" or "Ammonan" would otherwise overflow or give garbage.
bool FindNumbered(const std::string& name, std::string_view prefix, int32_t type, MapObjectRef& found)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    // "Ammo3.7" is floored to 3 and gives index 2, while "Ammo0.5" becomes 0 and is refused.
    const double number = std::floor(static_cast<double>(TextToFloat(std::string_view(name).substr(prefix.size()))));
    // Written as a negated range test because NaN fails every comparison and so is refused too.
    if (!(number >= 1.0 && number <= kWeaponSlots))
        return false;
    found = {type, static_cast<int32_t>(number) - 1};
    return true;
}

// Exactly `prefix` and a digit 1 to `last`.
bool FindLevel(const std::string& name, std::string_view prefix, char last, int32_t type, MapObjectRef& found)
{
    // The length test turns away "Key10", and an empty name never reaches back().
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char digit = name.back();
    if (digit < '1' || digit > last)
        return false;
    // "Hp4" gives '4' - '1' = 3.
    found = {type, digit - '1'};
    return true;
}

}  // namespace

MapObjectRef ResolveObjectName(const std::string& name)
{
    MapObjectRef found;
    if (gGameResources) {
        if (FindByName(gGameResources->enemies, name, MapObjectType::kEnemy, found)
            || FindByName(gGameResources->decorations, name, MapObjectType::kDecoration, found))
            return found;
    }
    if (FindNumbered(name, "Ammo", MapObjectType::kAmmo, found)
        || FindNumbered(name, "Weapon", MapObjectType::kWeapon, found)
        || FindLevel(name, "Key", '3', MapObjectType::kKey, found)
        || FindLevel(name, "Hp", '4', MapObjectType::kHp, found)
        || FindLevel(name, "Armour", '4', MapObjectType::kArmour, found))
        return found;
    return {};
}
