/*
 * Turns the numbers in a map's object and thing layers into words for the log. ObjectName and
 * ThingName each test the value against the codes of their own layer and return at the first
 * match, falling back to the bare number. Enemies and decorations are looked up by name in the
 * global store, which may be absent; the text then carries the parameter instead.
 */
#include "world/map_codes.h"

#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"

namespace MapCode {

namespace {

// `enemy "Wisp"` when the parameter names a definition, `enemy 9` when it names none.
template <typename Info>
std::string Defined(const char* kind, const DefinitionList<Info>* list, int32_t param)
{
    // Parameters count from 1 and ids from 0, so parameter 9 looks up id 8. The fallback below
    // prints the parameter as the map holds it, 9.
    const Info* info = list ? list->WithId(param - 1) : nullptr;
    if (info && info->name != "__NONE")
        return std::string(kind) + " \"" + EscapedForLog(info->name) + "\"";
    return std::string(kind) + " " + std::to_string(param);
}

std::string Numbered(const char* what, int32_t value, int32_t first)
{
    // `first` is the value that prints as 0. Keys pass kKeyFirst - 1, so object 10 becomes "key
    // 1"; cell triggers pass their first code itself, so object 25 becomes "cell trigger 0".
    return what + std::to_string(value - first);
}

bool Within(int32_t value, int32_t first, int32_t last)
{
    return value >= first && value <= last;
}

}  // namespace

std::string ObjectName(int32_t object, int32_t param)
{
    const GameResources* store = gGameResources;
    if (object == kEnemy)
        return Defined("enemy", store ? &store->enemies : nullptr, param);
    if (object == kDecoration)
        return Defined("decoration", store ? &store->decorations : nullptr, param);
    if (object == kPlayerStart)
        return "the player's start";
    if (Within(object, kKeyFirst, kKeyLast))
        return Numbered("key ", object, kKeyFirst - 1);
    if (object == kWeapon)
        return "weapon pickup for slot " + std::to_string(param);
    if (object == kAmmo)
        return "ammunition pickup for slot " + std::to_string(param);
    if (Within(object, kHpFirst, kHpLast))
        return Numbered("health pickup of level ", object, kHpFirst - 1);
    if (Within(object, kArmourFirst, kArmourLast))
        return Numbered("armour pickup of level ", object, kArmourFirst - 1);
    if (Within(object, kCellTriggerFirst, kCellTriggerLast))
        return Numbered("cell trigger ", object, kCellTriggerFirst);
    // These keep their raw code, 55 to 57, while level lights below count from 1.
    if (Within(object, kGreyLightFirst, kGreyLightLast))
        return "light " + std::to_string(object);
    if (Within(object, kLevelLightFirst, kLevelLightLast))
        return Numbered("level light ", object, kLevelLightFirst - 1);
    return "object " + std::to_string(object);
}

std::string ThingName(int32_t thing)
{
    if (thing == kDoor)
        return "door";
    // Numbered like the keys: thing 35 reads key 1, as object 10 does.
    if (Within(thing, kKeyDoorFirst, kKeyDoorLast))
        return Numbered("door locked by key ", thing, kKeyDoorFirst - 1);
    if (thing == kExit)
        return "the exit";
    if (Within(thing, kPointTriggerFirst, kPointTriggerLast))
        return Numbered("point trigger ", thing, kPointTriggerFirst);
    if (Within(thing, kDiagonalFirst, kDiagonalLast))
        return "diagonal wall";
    if (Within(thing, kLowBlockFirst, kLowBlockLast))
        return "step block";
    if (thing == kThinWallAlongZ || thing == kThinWallAlongX)
        return "thin wall";
    if (thing == kInvisibleBlock)
        return "invisible block";
    if (thing == kHurtCell)
        return "hurt cell";
    if (thing == kEnemyBarrier)
        return "enemy barrier";
    return "thing " + std::to_string(thing);
}

}  // namespace MapCode
