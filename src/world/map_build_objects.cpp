// The layer-2 objects of a cell: enemies, decorations, pickups, keys, cell triggers and lights.
#include <memory>
#include <string>

#include "definitions/records/map_info.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/pickup/pickup.h"
#include "entities/map_object_creators.h"
#include "media/lights/light.h"
#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/map_build_cell.h"
#include "world/map_codes.h"

namespace {

using namespace MapCode;

// Enemies and decorations stand on the storey floor. Their shapes rise with them, keeping where
// they stand (a scattered decoration off the cell centre, a model decoration's shape lifted by its
// model's offset) and the cells they were filed in.
void StandOnFloor(const BuildCell& cell, Entity& object)
{
    const float rise = cell.floorY - object.position.y;
    object.position.y = cell.floorY;
    if (object.shape)
        object.shape->SetPosition(0.0f, rise, 0.0f, false);
}

// An enemy or decoration whose id no definition has is not made; a definition that is there but
// cannot be made (no first picture) says so itself.
template <typename Info>
void LogUndefined(const BuildCell& cell, const char* file, const DefinitionList<Info>* list)
{
    const Info* info = list ? list->WithId(cell.param - 1) : nullptr;
    if (info && info->name != "__NONE")
        return;
    LogCellFault(cell, ObjectName(cell.object, cell.param) + ": no definition of \"" + std::string(file)
                           + "\" has the id " + std::to_string(cell.param));
}

using PickupCreator = Pickup* (*)(Map&, int32_t, int32_t, float, float);

void PlacePickup(const BuildCell& cell, PickupCreator create, int32_t index, int32_t& placement)
{
    if (Pickup* pickup = create(cell.map, index, placement, cell.cx, -cell.cz)) {
        pickup->position.y = cell.floorY;
        ++placement;
    }
}

// A weapon or ammunition pickup names a weapon slot; one past the slots gives nothing.
bool WeaponSlotExists(const BuildCell& cell, int32_t slot)
{
    const int32_t count = gGameResources ? gGameResources->gameInfo.weaponCount : 0;
    if (slot >= 0 && slot < count)
        return true;
    LogCellFault(cell, ObjectName(cell.object, cell.param) + " of " + std::to_string(count) + " weapons");
    return false;
}

void AddCellLight(const BuildCell& cell, const sf::Vector3f& colour, float radius)
{
    auto light = std::make_unique<Light>();
    light->position = {cell.cx, cell.floorY + 40.0f, cell.cz};
    light->range = radius * 1.25f;
    light->storedRange = light->range;
    light->colour = colour;
    // A vertex-lit level bakes its own lights into the chunks' colours instead of binding them.
    if (cell.map.mapInfo && cell.map.mapInfo->vertexLighting)
        light->dynamic = false;
    cell.map.lights.Add(std::move(light));
}

}  // namespace

void BuildObject(const BuildCell& cell, int32_t& placement)
{
    const int32_t object = cell.object;
    if (object == kEnemy) {
        if (Enemy* enemy = CreateEnemy(cell.map, cell.param - 1, placement, cell.cx, cell.cz)) {
            StandOnFloor(cell, *enemy);
            ++placement;
        } else {
            LogUndefined(cell, "Enemies.dat", gGameResources ? &gGameResources->enemies : nullptr);
        }
    } else if (object == kDecoration) {
        // The storey itself, not negated: the creator places the decoration (and merges a static
        // model into the chunk geometry) at storey x 64.
        if (Decoration* decoration = CreateDecoration(cell.map, cell.param - 1, placement, cell.cx, cell.cz,
                                                      static_cast<float>(cell.storey))) {
            StandOnFloor(cell, *decoration);
            ++placement;
        } else {
            LogUndefined(cell, "Decorations.dat", gGameResources ? &gGameResources->decorations : nullptr);
        }
    } else if (object == kPlayerStart) {
        PlacePlayerStart(cell);
    } else if (object >= kKeyFirst && object <= kKeyLast) {
        PlacePickup(cell, CreateKeyPickup, object - kKeyFirst, placement);
    } else if (object == kWeapon || object == kAmmo) {
        if (WeaponSlotExists(cell, cell.param - 1))
            PlacePickup(cell, object == kWeapon ? CreateWeaponPickup : CreateAmmoPickup, cell.param - 1, placement);
    } else if (object >= kHpFirst && object <= kHpLast) {
        PlacePickup(cell, CreateHpPickup, object - kHpFirst, placement);
    } else if (object >= kArmourFirst && object <= kArmourLast) {
        PlacePickup(cell, CreateArmourPickup, object - kArmourFirst, placement);
    } else if (object >= kCellTriggerFirst && object <= kCellTriggerLast) {
        cell.map.cellTriggers.emplace_back(cell.x, cell.storey, cell.y, object - kCellTriggerFirst);
    } else if (object >= kGreyLightFirst && object <= kGreyLightLast) {
        AddCellLight(cell, {0.5f, 0.5f, 0.5f}, 64.0f * static_cast<float>(1 << (object - kGreyLightFirst)));
    } else if (object >= kLevelLightFirst && object <= kLevelLightLast) {
        const LevelLight level =
            cell.map.mapInfo ? cell.map.mapInfo->levelLights[static_cast<std::size_t>(object - kLevelLightFirst)]
                             : LevelLight{};
        AddCellLight(cell, {level.red, level.green, level.blue}, level.radius);
    }
}
