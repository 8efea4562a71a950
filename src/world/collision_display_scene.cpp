#include "definitions/records/map_info.h"
#include "entities/pickup/pickup.h"
#include "world/collision_display.h"

CollisionDisplayScene CollisionDisplaySceneOf(const Map& map, CollisionWorld& world, bool spriteLines)
{
    const bool vertexLit = map.mapInfo != nullptr && map.mapInfo->vertexLighting;
    CollisionDisplayScene scene{world, map.hurtCells, map.cellTriggers, {}, vertexLit, spriteLines};
    for (const auto& object : map.entities) {
        const auto* decoration =
            object->kind == EntityKind::kDecoration ? dynamic_cast<const Decoration*>(object.get()) : nullptr;
        // Usable: a script of its name exists; a use mode above 0 lets a touch start it.
        if (decoration != nullptr && decoration->hasScript && decoration->interactionMode > 0)
            scene.useZones.push_back({decoration->position, decoration->radius, decoration->height});
    }
    return scene;
}
