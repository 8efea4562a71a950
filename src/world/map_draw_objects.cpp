// Doors, models and the see-through objects of the level, each drawn through its own Draw.
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <vector>

#include "entities/enemy/enemy.h"
#include "entities/shadow/shadow_controller.h"
#include "media/models/model.h"
#include "media/models/model_info.h"
#include "media/renderer/renderer.h"
#include "world/draw_cone.h"
#include "world/level_draw_record.h"
#include "world/map.h"
#include "world/map_draw_steps.h"
#include "world/split_alpha_passes.h"

namespace {

// Kept from frame to frame so that a steady frame allocates nothing; each pass empties its list
// first, so a pointer left from the last frame (or level) is never read.
std::vector<Door*> DoorDrawList;
std::vector<Entity*> AlphaDrawList;

bool Shown(const Entity& object)
{
    return object.visible || object.alwaysVisible;
}

// A decoration whose model's definition asks to be drawn with the see-through objects.
bool SeeThroughDecoration(const Entity& object)
{
    const auto* decoration = dynamic_cast<const Enemy*>(&object);
    const ModelInfo* entry = decoration && object.model ? decoration->ModelDefinition() : nullptr;
    return object.kind == EntityKind::kDecoration && entry != nullptr && entry->transparent;
}

void SortFarthestFirst(std::vector<Entity*>& list)
{
    std::sort(list.begin(), list.end(), [](const Entity* a, const Entity* b) { return a->viewDepth > b->viewDepth; });
}

}  // namespace

void DrawDoors(Map& map, const ViewCamera& camera)
{
    const DrawCone cone = MakeDrawCone(camera);
    DoorDrawList.clear();
    for (const std::unique_ptr<Door>& door : map.doors)
        if (PassesDrawCone(cone, door->position))
            DoorDrawList.push_back(door.get());
    DrawInAlphaPasses([] {
        for (Door* door : DoorDrawList) {
            RecordLevelDraw(LevelDrawStep::Door, door);
            door->Draw();
        }
    });
}

void DrawModels(Map& map)
{
    SortFarthestFirst(map.visibleModels);
    std::size_t target = 1;  // target 0 is the player's
    for (Entity* object : map.visibleModels) {
        if (!Shown(*object))
            continue;
        if (!SeeThroughDecoration(*object)) {
            RecordLevelDraw(LevelDrawStep::Model, object);
            object->Draw();
        }
        auto* caster = object->kind == EntityKind::kEnemy || object->kind == EntityKind::kDecoration
                           ? dynamic_cast<Enemy*>(object)
                           : nullptr;
        if (caster == nullptr || !caster->shadowCaster)
            continue;
        auto* shadow = dynamic_cast<ShadowController*>(caster->shadow);
        if (shadow == nullptr || gRenderer == nullptr || target >= gRenderer->shadowTargets.size())
            continue;
        shadow->renderTarget = gRenderer->shadowTargets[target++].get();
        RecordLevelDraw(LevelDrawStep::ShadowImage, shadow);
        shadow->RenderShadowImage();
    }
}

void DrawAlphaList(Map& map)
{
    AlphaDrawList.clear();
    for (Entity* object : map.visibleSprites)
        if (Shown(*object))
            AlphaDrawList.push_back(object);
    for (Entity* object : map.visibleModels)
        if (Shown(*object) && SeeThroughDecoration(*object))
            AlphaDrawList.push_back(object);
    SortFarthestFirst(AlphaDrawList);
    DrawInAlphaPasses([] {
        for (Entity* object : AlphaDrawList) {
            RecordLevelDraw(LevelDrawStep::AlphaObject, object);
            object->Draw();
        }
    });
}
