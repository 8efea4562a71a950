// The spawn forms of "entity": by mode ("precise", "relative", "tile", "unit") or relative to the
// object whose scene started last, at a cell ("spawnat") or at units ("spawnatpos", with a
// placement of its own for build mode's entity script).
#include <SFML/System/Vector3.hpp>

#include <cmath>
#include <cstddef>
#include <optional>

#include "entities/factory/map_object_factory.h"
#include "entities/factory/resolve_object_name.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/entity_command_parts.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {

bool IsModeWord(const std::string& word)
{
    return word == "precise" || word == "relative" || word == "tile" || word == "unit";
}

float Units(float value)
{
    return static_cast<float>(EntityWhole(value));
}

// What the factory makes of a name; nothing for a name that matches no rule or names type 6.
std::optional<MapObjectRef> Resolve(const std::string& name)
{
    const MapObjectRef ref = ResolveObjectName(name);
    if (ref.type < 0 || ref.type == MapObjectType::kNone)
        return std::nullopt;
    return ref;
}

// The object of the name at (x, height, grid z); null when nothing is made.
Entity* Make(Map& level, const std::string& name, sf::Vector3f at)
{
    const std::optional<MapObjectRef> ref = Resolve(name);
    return ref ? SpawnMapObject(level, ref->type, ref->index, at.x, at.y, at.z) : nullptr;
}

// The yaw word turns the new object when the line has it.
void MakeTurned(Map& level, const std::string& name, sf::Vector3f at, const float* yaw, const std::string& words)
{
    if (!AllFinite({at.x, at.y, at.z}, words))
        return;
    if (Entity* object = Make(level, name, at); object && yaw)
        object->rotation.y += *yaw;
}

// Of a trigger list, the spot a scene source index names; a trigger used up since then is gone.
const MapTrigger* TriggerAt(const std::vector<MapTrigger>& triggers, int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= triggers.size())
        return nullptr;
    return &triggers[static_cast<std::size_t>(index)];
}

// The player, then whatever started the running scene, each later one replacing the earlier. Its z
// is taken as each keeps it.
sf::Vector3f RelativeBase(const Map& level)
{
    const Player* player = level.player.get();
    if (!player)
        return {};
    sf::Vector3f base = player->position;
    if (player->sceneEntity)
        base = player->sceneEntity->position;
    for (const MapTrigger* trigger : {TriggerAt(level.pointTriggers, player->scenePointTrigger),
                                      TriggerAt(level.cellTriggers, player->sceneCellTrigger)})
        if (trigger)
            base = {static_cast<float>(trigger->x), static_cast<float>(trigger->y), static_cast<float>(trigger->z)};
    return base;
}

// "spawn NAME DX DY DH" from the scene's object; "spawn MODE NAME A B C [YAW]" otherwise.
void SpawnByMode(Map& level, const std::vector<std::string>& arguments)
{
    // A mode form short of its six words names its mode.
    if (arguments.size() >= 2 && arguments.size() < 6 && IsModeWord(arguments[1])) {
        ReportScriptError("Not enough parameters specified with 'spawn' " + arguments[1] + " command");
        return;
    }
    if (arguments.size() < 5) {
        NotEnoughParameters("entity spawn");
        return;
    }
    if (arguments.size() == 5) {
        const auto shift = EntityNumbers(arguments, 2, 3);
        const Entity* me = level.player ? level.player->sceneEntity : nullptr;
        if (!shift || !me)
            return;
        const sf::Vector3f at{me->position.x + Units((*shift)[0]), me->position.y + Units((*shift)[2]),
                              -me->position.z - Units((*shift)[1])};
        MakeTurned(level, arguments[1], at, nullptr, "entity spawn");
        return;
    }
    const auto numbers = EntityNumbers(arguments, 3, arguments.size() > 6 ? 4 : 3);
    if (!numbers)
        return;
    const float a = (*numbers)[0];
    const float b = (*numbers)[1];
    const float c = (*numbers)[2];
    const float* yaw = numbers->size() > 3 ? &(*numbers)[3] : nullptr;
    const std::string& mode = arguments[1];
    sf::Vector3f at{a * 64.0f, c * 64.0f, b * 64.0f};  // "precise", and any word that is no mode
    if (mode == "relative") {
        const sf::Vector3f base = RelativeBase(level);
        at = {a * 64.0f + base.x, c * 64.0f + base.y, b * 64.0f - base.z};
    } else if (mode == "tile") {
        at = {EntityCellCentre(a), Units(c) * 64.0f, EntityCellCentre(b)};
    } else if (mode == "unit") {
        at = {Units(a), Units(c), Units(b)};
    }
    MakeTurned(level, arguments[2], at, yaw, "entity spawn");
}

// "spawnat NAME C R S [YAW]": the centre of the cell on the storey's floor.
void SpawnAtCell(Map& level, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 5) {
        NotEnoughParameters("entity spawnat");
        return;
    }
    const auto numbers = EntityNumbers(arguments, 2, arguments.size() > 5 ? 4 : 3);
    if (!numbers)
        return;
    const float* yaw = numbers->size() > 3 ? &(*numbers)[3] : nullptr;
    const sf::Vector3f at{EntityCellCentre((*numbers)[0]), Units((*numbers)[2]) * 64.0f,
                          EntityCellCentre((*numbers)[1])};
    MakeTurned(level, arguments[1], at, yaw, "entity spawnat");
}

// "spawnatpos NAME X Z Y": whole units. With the rotation and scale words (as build mode writes
// them) the object takes the exact position and, a decoration, the placement too.
void SpawnAtUnits(Map& level, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 5) {
        NotEnoughParameters("entity spawnatpos");
        return;
    }
    const bool placed = arguments.size() >= 11;
    const auto n = EntityNumbers(arguments, 2, placed ? 9 : 3);
    if (!n)
        return;
    const std::vector<float>& v = *n;
    if (!placed) {
        MakeTurned(level, arguments[1], {Units(v[0]), Units(v[2]), Units(v[1])}, nullptr, "entity spawnatpos");
        return;
    }
    if (const std::optional<MapObjectRef> ref = Resolve(arguments[1]))
        PlaceMapObject(level, ref->type, ref->index, {v[0], v[2], v[1]}, {v[3], v[5], v[4]}, {v[6], v[8], v[7]});
}

}  // namespace

void SpawnEntity(Map& level, const std::vector<std::string>& arguments)
{
    const std::string& form = arguments[0];
    if (form == "spawn")
        SpawnByMode(level, arguments);
    else if (form == "spawnat")
        SpawnAtCell(level, arguments);
    else
        SpawnAtUnits(level, arguments);
}
