/*
 * Carries out "entity" lines on the running level. CmdEntity picks the sub-command; move and
 * delete turn the cell's words into a position key and look for an object standing exactly there,
 * entities first and pickups after, and stop at the first match. A change also reaches whatever
 * mirrors the object: its collision shape and merged model on a move, the level's records of
 * destroyed or taken objects on a delete. The spawn forms go to SpawnEntity, which uses the same
 * number helpers.
 */
#include "script/commands/entity_command.h"

#include <cmath>

#include "core/math/saturating_int.h"
#include "core/vars/numbers.h"
#include "entities/decoration/decoration.h"
#include "entities/factory/model_merge.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/entity_command_parts.h"
#include "script/script_engine.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// Where the level builder puts an object painted into a cell: its centre on the storey's floor,
// z stored negated.
sf::Vector3f CellKey(const std::vector<float>& cell)
{
    // The words come as column, row, storey, so the row feeds z and the storey y: cell 2 3 1 gives
    // (160, 64, -224).
    return {EntityCellCentre(cell[0]), static_cast<float>(EntityWhole(cell[2])) * 64.0f, -EntityCellCentre(cell[1])};
}

// Takes the position as it is at the call, so an object moved earlier is recorded where it stands
// now.
LevelObjectRecord RecordOf(const Entity& object, int64_t code)
{
    LevelObjectRecord record;
    record.x = SaturatingInt32(object.position.x);
    record.y = SaturatingInt32(object.position.y);
    record.z = SaturatingInt32(object.position.z);
    record.code = ClampedInt32(code);
    return record;
}

// The code a deleted object is recorded under, apart from the codes of killed enemies.
int64_t DeletedCode(const Entity& object)
{
    // Map code 5 is recorded as -15. The sum is made in 64 bits so that it cannot overflow;
    // RecordOf then clamps it to 32.
    return -10 - static_cast<int64_t>(object.mapCode);
}

// The stored z is negated, so a move toward higher rows subtracts dz. Without dh the height stays
// as it is.
void Shift(Entity& object, int32_t dx, int32_t dz, std::optional<int32_t> dh)
{
    object.position.x += static_cast<float>(dx);
    object.position.z -= static_cast<float>(dz);
    if (dh)
        object.position.y += static_cast<float>(*dh);
    object.scriptPlaced = true;
}

// Enemies and decorations are found by x and z alone (any storey); pickups by all three.
void MoveObject(Map& level, const std::vector<std::string>& arguments)
{
    // Seven words are the sub-command, three for the cell and three for the shift; with six there
    // is no height.
    const bool withHeight = arguments.size() >= 7;
    const auto numbers = EntityNumbers(arguments, 1, withHeight ? 6 : 5);
    if (!numbers)
        return;
    const sf::Vector3f key = CellKey(*numbers);
    const int32_t dx = EntityWhole((*numbers)[3]);
    const int32_t dz = EntityWhole((*numbers)[4]);
    const std::optional<int32_t> dh = withHeight ? std::optional(EntityWhole((*numbers)[5])) : std::nullopt;
    for (const std::unique_ptr<Entity>& object : level.entities) {
        // Exact float comparison works because cell centres are whole numbers. An object shifted
        // by 10 from x 160 stands at 170, which is no cell's centre, so a later cell lookup misses
        // it.
        if (!object || object->position.x != key.x || object->position.z != key.z)
            continue;
        // A merged model is part of its chunk's geometry, in world space: z grows with the row.
        auto* decoration = dynamic_cast<Decoration*>(object.get());
        if (decoration && object->kind == EntityKind::kDecoration && object->model)
            MoveMergedModel(level, *decoration,
                            {static_cast<float>(dx), static_cast<float>(dh.value_or(0)), static_cast<float>(dz)});
        Shift(*object, dx, dz, dh);
        // The collision world takes z without the negation, so a stored -224 is passed as 224.
        if (object->shape && level.collisionWorld)
            level.collisionWorld->SetShapePosition(object->shape, object->position.x, object->position.y,
                                                   -object->position.z, true, true);
        return;
    }
    // Reached only when no entity matched, so an entity in the cell hides a pickup from the move.
    for (const std::unique_ptr<Pickup>& pickup : level.pickups)
        if (pickup && pickup->position == key) {
            Shift(*pickup, dx, dz, dh);
            return;
        }
}

void Delete(Map& level, Entity& object)
{
    // The object is flagged and stays in the level's list, so pointers to it and the caller's loop
    // remain valid here.
    object.removed = true;
    level.destroyedObjects.push_back(RecordOf(object, DeletedCode(object)));
    // A merged model is drawn with its chunk, whether its object is there or not.
    auto* decoration = dynamic_cast<Decoration*>(&object);
    if (decoration && IsMerged(*decoration)) {
        HideMergedModel(level, *decoration);
        level.deletedMergedDecorations.push_back({decoration->mapCode, decoration->definitionIndex});
    }
}

void DeleteObject(Map& level, const std::vector<std::string>& arguments)
{
    // Handled before the word count below, because this form has only two words.
    if (arguments.size() >= 2 && arguments[1] == "me") {
        Entity* me = level.player ? level.player->sceneEntity : nullptr;
        if (!me)
            return;
        Delete(level, *me);
        // Cleared so that a second "delete me" in the same scene finds nothing and does not record
        // the object twice.
        level.player->sceneEntity = nullptr;
        return;
    }
    if (arguments.size() < 4) {
        NotEnoughParameters("entity delete");
        return;
    }
    const auto numbers = EntityNumbers(arguments, 1, 3);
    if (!numbers)
        return;
    const sf::Vector3f key = CellKey(*numbers);
    // Unlike a move, a delete must match the height as well, so an object on another storey is
    // left alone.
    for (const std::unique_ptr<Entity>& object : level.entities)
        if (object && object->position == key) {
            Delete(level, *object);
            return;
        }
    for (const std::unique_ptr<Pickup>& pickup : level.pickups)
        if (pickup && pickup->position == key) {
            pickup->taken = true;
            // A pickup is recorded under its plain map code, not under the shifted code of deleted
            // objects.
            level.takenPickups.push_back(RecordOf(*pickup, pickup->mapCode));
            return;
        }
}

}  // namespace

std::optional<std::vector<float>> EntityNumbers(const std::vector<std::string>& arguments, std::size_t first,
                                                std::size_t count)
{
    std::vector<float> numbers;
    numbers.reserve(count);
    // Stops at the end of the list, so the result can be shorter than count; callers check the
    // word count before indexing it.
    for (std::size_t i = first; i < first + count && i < arguments.size(); ++i)
        numbers.push_back(TextToFloat(arguments[i]));
    if (!AllFinite(numbers, "entity " + arguments[0]))
        return std::nullopt;
    return numbers;
}

int32_t EntityWhole(float value)
{
    // Floors before the conversion, so -0.5 gives -1 rather than 0.
    return SaturatingInt32(std::floor(value));
}

float EntityCellCentre(float value)
{
    // 2.7 lies in cell 2 and gives 160; -1 gives -32.
    return static_cast<float>(EntityWhole(value)) * 64.0f + 32.0f;
}

int32_t CmdEntity(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    // Comes before the word checks, so a short line met too early is reported only when it runs
    // again after the build.
    if (DeferUntilLevelBuilt("entity", arguments))
        return 1;
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("entity");
    if (arguments.empty())
        return NotEnoughParameters("entity");
    const std::string& word = arguments[0];
    if (word == "move") {
        if (arguments.size() < 6)
            return NotEnoughParameters("entity move");
        MoveObject(*level, arguments);
    } else if (word == "delete") {
        // Only the second word is required here, since "me" needs no more; DeleteObject checks for
        // the full cell.
        if (arguments.size() < 2)
            return NotEnoughParameters("entity delete");
        DeleteObject(*level, arguments);
    } else if (word == "spawn" || word == "spawnat" || word == "spawnatpos") {
        SpawnEntity(*level, arguments);
    }
    return 1;
}
