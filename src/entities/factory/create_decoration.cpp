// CreateDecoration: a decoration of the running level from its "Decorations.dat" definition. A
// static model decoration is merged into the level geometry instead of being drawn on its own.
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/math/random_percent.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/decoration/decoration.h"
#include "entities/factory/definition_assets.h"
#include "entities/factory/missing_first_picture.h"
#include "entities/factory/model_merge.h"
#include "entities/factory/object_creation_steps.h"
#include "entities/factory/object_model.h"
#include "entities/map_object_creators.h"
#include "entities/shadow/attach_shadow.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "script/script_engine.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// A picture 128 pixels wide at scale 1 gives a width of about 36.6; one of 32 pixels would give
// 9.1 and is raised to the minimum of 12.
constexpr float kSpriteWidthShare = 0.285714f;
constexpr float kMinimumWidth = 12.0f;
// A percent of 25 gives about 1.57, a quarter of the circle.
constexpr float kScatterAnglePerPercent = 0.06283f;  // radians: a hundred steps round the circle

// Copies the plain values and hands out pointers for the pictures. It needs the assets loaded
// beforehand, because the sounds are copied as they are at this moment.
void CopyDefinition(Decoration& decoration, const DecorationInfo& info)
{
    decoration.definitionIndex = info.id;
    decoration.definitionName = info.name;
    decoration.health = info.health;
    decoration.shootable = info.shootable;
    decoration.solid = info.rayBlocking;
    decoration.dropType = info.dropType;
    decoration.dropIndex = info.dropIndex;
    decoration.radius = info.radius;
    decoration.snapLayer = static_cast<int16_t>(info.snapMode);
    decoration.alwaysInView = info.alwaysDrawn;
    decoration.removeCorpse = info.removeAtDeath;
    decoration.interactionMode = info.collisionMode;
    // Points at the definition's own list, so the definition has to outlive the decoration and
    // stay where it is.
    decoration.spriteTextures = &info.spriteTextures;
    decoration.hurtSound = decoration.damageSound = info.damageSound;
    decoration.deathSound = decoration.breakSound = info.breakSound;
    // A decoration neither walks nor fights nor bleeds.
    decoration.walkSpeed = 0.0f;
    decoration.damage = 0;
    decoration.explosionRadius = 0;
    decoration.ranged = false;
    decoration.firesProjectiles = false;
    decoration.actSound = nullptr;
    decoration.attackSound = nullptr;
    decoration.bleeds = false;
    // The quad takes the light flag as it stands, while GiveModel sets the model's flag to the
    // opposite.
    if (decoration.spriteQuad)
        decoration.spriteQuad->lit = info.lit;
}

// Meshes with textures of their own cannot join one chunk mesh of a single texture.
bool HasOwnMeshTextures(const Model& model, const std::vector<ModelMesh>* meshes)
{
    if (!meshes)
        return false;
    // A mesh without a texture, or with the model's own, does not stand in the way of merging.
    return std::any_of(meshes->begin(), meshes->end(),
                       [&model](const ModelMesh& mesh) { return mesh.texture && mesh.texture != model.texture; });
}

// The footprint box replaces the circle: the model's ground rectangle, turned with the model.
void GiveFootprintBox(Map& map, Decoration& decoration, const ModelInfo& entry, const ModelFootprint& area)
{
    CollisionWorld* world = map.collisionWorld;
    if (!world)
        return;
    // The old shape leaves the grid before the decoration's pointer is overwritten below;
    // afterwards nothing here could reach it.
    if (decoration.shape)
        world->RemoveFromGrid(decoration.shape, true);
    // Positions hold z negated and the collision world does not: a decoration placed at 128 is
    // stored at -128 and turned back to 128 here.
    const float gridZ = -decoration.position.z;
    // The area already carries the definition's and the map's scale, so the sizes need just the
    // entry's scale. A footprint 2 wide with a unit of 10 and an entry scale of 3 makes a box 60
    // wide.
    Collision::CollisionPolygon* box =
        world->AddBox(decoration.position.x, decoration.position.y, gridZ, entry.scale * area.width,
                      entry.scale * area.depth, entry.scale * decoration.height, Collision::kGroupDecorations,
                      area.width / 2 + area.x, area.depth / 2 + area.z);
    box->Rotate(entry.yawOffset, decoration.position.x, decoration.position.y, gridZ);
    box->owner = &decoration;
    // Taken out and put in again after the turn, so that the grid places the box by its turned
    // outline.
    world->RemoveFromGrid(box, false);
    world->AddToGrid(box, Collision::kGroupDecorations);
    decoration.shape = box;
}

// Looks the model up by the definition's name, then sets its place, scale, light and sizes, and at
// the end either merges it into the level or gives it a shadow. Without an entry nothing changes.
// With an entry whose model is missing, just the offset and the yaw are taken and the sizes from
// the picture stand.
void GiveModel(Map& map, Decoration& decoration, const DecorationInfo& info)
{
    if (!gGameResources)
        return;
    const ObjectModel found = FindObjectModel(gGameResources->decorationModels, info.name);
    if (!found.definition)
        return;
    const ModelInfo& entry = *found.definition;
    decoration.model = found.model;
    decoration.modelOffset = {entry.modelOffset[0], entry.modelOffset[1], entry.modelOffset[2]};
    decoration.rotation.y = entry.yawOffset;
    if (!decoration.model)
        return;
    Model& model = *decoration.model;
    const float worldScale = map.worldScale;

    // Moves the decoration by exactly the scatter radius in a random direction. This has to come
    // before the footprint box and the merge, which both use the final position.
    if (entry.scatterRadius > 0.0f) {
        const float a = static_cast<float>(RandomPercent()) * kScatterAnglePerPercent;
        decoration.position.x += std::cos(a) * entry.scatterRadius;
        decoration.position.z += std::sin(a) * entry.scatterRadius;
        // The circle stands where the decoration stands.
        if (decoration.shape && map.collisionWorld)
            map.collisionWorld->SetShapePosition(decoration.shape, decoration.position.x, decoration.position.y,
                                                 -decoration.position.z, true, true);
    }

    // The three scales multiply: a map scale of 2, a definition scale of 0.5 and an entry scale of
    // 3 draw the model at 3.
    const float s = worldScale * info.scale * entry.scale;
    const bool mayMerge = entry.keepOnLoad && !HasOwnMeshTextures(model, ModelMeshesOf(model));
    decoration.rotationMode = entry.rotationMode ? 1 : 0;
    model.scale = {s, s, s};
    model.lit = !info.lit;  // a lit decoration is lit by the lighting uniforms, not the fixed lights
    model.unlit = false;
    decoration.KeepModelLook();

    const ModelFootprint footprint = model.GetFootprint(1.0f, 0, 0, 0.0f);
    // Leaves out the entry's scale, unlike the drawing scale above; the offsets below and the
    // footprint box multiply it in themselves.
    const float unit = info.scale * worldScale;
    ModelFootprint area;
    area.x = unit * (footprint.x + entry.scale * decoration.modelOffset.x);
    area.z = unit * (footprint.z + entry.scale * decoration.modelOffset.z);
    area.width = unit * footprint.width;
    area.depth = unit * footprint.depth;
    // The first frame is built before the height is read, as the enemy creator does too.
    model.BuildFrame(0, 0, 0.0f);
    decoration.height = model.GetHeight() * unit;

    const float h = decoration.height;
    // The largest of the picture's width, the distance to the footprint's far corner, and the
    // distance from the near corner up to the top. With the area from -16 to 16 both ways and a
    // height of 64, these last two are about 22.6 and 67.9, so a narrower picture gives 67.9.
    decoration.width = std::max({decoration.width, std::hypot(area.x + area.width, area.z + area.depth),
                                 std::sqrt(h * h + area.x * area.x + area.z * area.z)});
    if (h > kFlatViewHeight)
        decoration.flatViewDistance = true;
    // A decoration that is not solid has no collision shape to replace, so it gets no box either.
    if (decoration.solid && entry.footprintCollision)
        GiveFootprintBox(map, decoration, entry, area);

    // Each condition has to hold for a merge: not shootable, lit, allowed by the entry with a
    // single texture, and not drawn at all times. The merge comes before the shadow, whose test
    // reads the visibility flag.
    if (!decoration.shootable && info.lit && mayMerge && !decoration.alwaysInView)
        MergeIntoLevel(map, decoration, entry, s);
    // Drawn as an object, it casts a shadow as an enemy with a model does; merged, it is level geometry.
    if (!decoration.neverVisible)
        AttachShadow(decoration, entry);
}

}  // namespace

// Returns null for an unknown id, for the "__NONE" entry and for a definition without a first
// picture. Otherwise the map owns the new decoration and the caller gets a plain pointer to it.
Decoration* CreateDecoration(Map& map, int32_t id, int32_t mapCode, float x, float z, float storey)
{
    DecorationInfo* info = gGameResources ? gGameResources->decorations.WithId(id) : nullptr;
    const bool known = info && info->name != "__NONE";
    // Assets are loaded at the first use of a definition. As the test looks at the first picture,
    // a definition that lacks it is tried again at each call.
    if (known && !DecorationAssetsLoaded(*info))
        LoadDecorationAssets(*info);
    const Texture* first = known && !info->spriteTextures.empty() ? info->spriteTextures.front().get() : nullptr;
    if (!first) {
        // An unknown id or "__NONE" is passed over silently; a real definition without its picture
        // is logged.
        if (known)
            LogMissingFirstPicture(*info, "Decorations.dat", "Sprites/Decorations/", "decoration",
                                   "no decoration of it is placed");
        return nullptr;
    }

    auto made = std::make_unique<Decoration>(first, info->scale * map.worldScale);
    Decoration& decoration = *made;
    // The list takes over the pointer, not the object, so the reference above stays good.
    map.entities.push_back(std::move(made));
    // A storey is 64 units high: storey 1 stands at a height of 64.
    decoration.position = {x, storey * 64.0f, -z};
    CopyDefinition(decoration, *info);
    decoration.width =
        std::max(static_cast<float>(first->getSize().x) * kSpriteWidthShare * info->scale, kMinimumWidth);
    decoration.mapCode = mapCode;
    CopyStateSounds(decoration, info->stateSounds);
    if (info->statesFileFound) {
        // SetStates leaves no current state, so one is asked for directly afterwards.
        decoration.SetStates(info->states);
        decoration.ChangeState("IDLE");
    }
    // Needs the name that CopyDefinition has set.
    if (gScriptEngine && gScriptEngine->HasScript(decoration.definitionName))
        decoration.hasScript = true;
    // The shape comes before the model, because GiveModel may move it or put a box in its place.
    if (decoration.solid)
        GiveCircle(map, decoration, Collision::kGroupDecorations);
    GiveModel(map, decoration, *info);
    if (decoration.model && decoration.ModelDefinition() && decoration.shape)
        decoration.shape->SetPosition(
            0.0f, decoration.ModelDefinition()->scale * decoration.modelOffset.y * info->scale, 0.0f, false);
    // Last, when it is settled whether the decoration has a model.
    KeepOneDrawingController(decoration);
    return &decoration;
}
