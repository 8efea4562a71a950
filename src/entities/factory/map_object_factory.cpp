/*
 * Makes level objects from a type code and a definition index in layers: PlaceMapObject calls
 * SpawnMapObject, which calls CreateMapObject, which picks the creator for the type. Each layer
 * passes a null on and otherwise adds its own state: the spawn codes, then the height and shape
 * position, then a decoration's placement. The order matters, because the placement clears the
 * model offset from which the spawn step has just worked out the shape's height. Explosions take a
 * separate way, straight into the map's own list.
 */
#include "entities/factory/map_object_factory.h"

#include <memory>
#include <utility>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/projectile/explosion.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/map_object_type.h"
#include "entities/pickup/pickup.h"
#include "entities/map_object_creators.h"
#include "media/models/assimp_model.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr int32_t kFactoryMapCode = -1;  // the level records factory-made objects under no placement number

Entity* Create(Map& map, int32_t type, int32_t index, float x, float z)
{
    using namespace MapObjectType;
    switch (type) {
        // For z = 5 an enemy or decoration is handed 5, a pickup further down -5.
        case kEnemy:
            return CreateEnemy(map, index, kFactoryMapCode, x, z);
        case kDecoration:
            return CreateDecoration(map, index, kFactoryMapCode, x, z, 0.0f);
        // The pickup makers take z as stored, negated.
        case kAmmo:
            return CreateAmmoPickup(map, index, kFactoryMapCode, x, -z);
        case kHp:
            return CreateHpPickup(map, index, kFactoryMapCode, x, -z);
        case kKey:
            return CreateKeyPickup(map, index, kFactoryMapCode, x, -z);
        case kWeapon:
            return CreateWeaponPickup(map, index, kFactoryMapCode, x, -z);
        case kArmour:
            return CreateArmourPickup(map, index, kFactoryMapCode, x, -z);
        default:
            return nullptr;
    }
}

// The definition a decoration was made from; null when its index lies outside the list (a
// decoration the factory did not make), which leaves its shape where it is.
const DecorationInfo* DecorationDefinition(const Entity& object)
{
    // The tests run left to right, so the list is touched only once the resources exist. A null
    // entry in the list is returned as it is and reads as no definition too.
    if (!gGameResources || object.definitionIndex < 0
        || static_cast<std::size_t>(object.definitionIndex) >= gGameResources->decorations.size())
        return nullptr;
    return gGameResources->decorations[static_cast<std::size_t>(object.definitionIndex)];
}

// A model decoration's shape stands as high as the model's own offset lifts the model.
void LiftShapeByModelOffset(const Enemy& decoration)
{
    const DecorationInfo* info = DecorationDefinition(decoration);
    const ModelInfo* entry = decoration.ModelDefinition();
    if (!info || !decoration.model || !entry || !decoration.shape)
        return;
    // Both scales act on the offset: an entry scale of 2, an offset of 10 and a definition scale
    // of 0.5 lift the shape by 10.
    const float lift = entry->scale * decoration.modelOffset.y * info->scale;
    decoration.shape->SetPosition(0.0f, lift, 0.0f, false);
}

// A placed decoration is turned and scaled on its own, so a shared model is copied first.
void GiveOwnModel(Enemy& decoration)
{
    Model* shared = decoration.model;
    std::unique_ptr<Model> copy;
    // The casts rely on kind naming the real class: 1 for MD3, 2 for an imported model.
    if (shared->kind == 1)
        copy = std::make_unique<MD3>(static_cast<const MD3&>(*shared));
    else if (shared->kind == 2)
        copy = std::make_unique<AssimpModel>(static_cast<const AssimpModel&>(*shared));
    // A model of another kind is not copied, and the decoration keeps the one it has.
    if (!copy)
        return;
    // The old model is the source of the copy, so it may go only now, and only when this
    // decoration owns it; a shared one is still used elsewhere.
    if (decoration.ownsModel)
        delete decoration.model;
    decoration.model = copy.release();
    decoration.ownsModel = true;
}

void KeepPlacement(Enemy& decoration, sf::Vector3f position, sf::Vector3f rotation, sf::Vector3f scale)
{
    // Recorded before the model test, so that a sprite decoration keeps its placement as well.
    decoration.placedTransform = true;
    decoration.placedPosition = position;
    decoration.placedRotation = rotation;
    decoration.placedScale = scale;
    if (!decoration.model)
        return;
    // Has to come before the writes below: they change the model itself, and on a shared one they
    // would show on every decoration using it.
    GiveOwnModel(decoration);
    Model& model = *decoration.model;
    decoration.spriteQuad.reset();
    model.scale = scale;
    // The yaw gets a half turn: a placed yaw of 90 becomes 270. The shape is turned by the same
    // sum further down, so the two agree.
    model.secondRotation = {rotation.x, rotation.y + 180.0f, rotation.z};
    model.useSecondRotation = true;
    model.rotation = {};
    model.yawOffset = 0.0f;
    model.position = {};
    // The model now carries the whole rotation, so the decoration's own rotation and offset go to
    // zero and cannot count a second time.
    decoration.rotation = {};
    decoration.modelOffset = {};
    if (Collision::CollisionShape* shape = decoration.shape)
        shape->Rotate(rotation.y + 180.0f, shape->position.x, shape->position.y, shape->position.z);
}

}  // namespace

Entity* CreateMapObject(Map& map, int32_t type, int32_t index, float x, float z)
{
    Entity* object = Create(map, type, index, x, z);
    if (!object)
        return nullptr;
    // These are the same two codes this function takes, so they are enough to ask for the same
    // object again.
    object->spawnType = type;
    object->spawnIndex = index;
    return object;
}

Entity* SpawnMapObject(Map& map, int32_t type, int32_t index, float x, float y, float z)
{
    Entity* object = CreateMapObject(map, type, index, x, z);
    if (!object)
        return nullptr;
    object->position.y = y;
    object->snapToLayer = false;
    if (object->shape) {
        // The object stores z negated, and negating it again gives the grid form the shape uses: a
        // stored -5 puts the shape at 5.
        if (map.collisionWorld)
            map.collisionWorld->SetShapePosition(object->shape, object->position.x, y, -object->position.z, true, true);
        // Enemy serves enemies and decorations alike, so the type decides, not the cast. The lift
        // follows the move above, which would otherwise overwrite it.
        const auto* decoration = dynamic_cast<const Enemy*>(object);
        if (type == MapObjectType::kDecoration && decoration)
            LiftShapeByModelOffset(*decoration);
    }
    return object;
}

Entity* PlaceMapObject(Map& map, int32_t type, int32_t index, sf::Vector3f position, sf::Vector3f rotation,
                       sf::Vector3f scale)
{
    Entity* object = SpawnMapObject(map, type, index, position.x, position.y, position.z);
    if (!object || type != MapObjectType::kDecoration)
        return object;
    if (auto* decoration = dynamic_cast<Enemy*>(object))
        KeepPlacement(*decoration, position, rotation, scale);
    return object;
}

Explosion* SpawnExplosion(Map& map, int32_t radius, const std::vector<std::unique_ptr<Texture>>* frames, float x,
                          float y, float z)
{
    std::unique_ptr<Explosion> explosion;
    // An empty list counts as none given. The built-in case hands over just the first frame, or
    // null when no frames are loaded.
    if (frames && !frames->empty()) {
        explosion = std::make_unique<Explosion>(*frames);
    } else {
        const Texture* first = gGameResources && !gGameResources->explosionFrames.empty()
                                   ? gGameResources->explosionFrames.front().get()
                                   : nullptr;
        explosion = std::make_unique<Explosion>(first);
    }
    explosion->radius = static_cast<float>(radius);
    explosion->position = {x, y, z};
    // Taken before the move, which empties the unique_ptr. The map's list owns the explosion, and
    // the caller only borrows it.
    Explosion* placed = explosion.get();
    map.explosions.push_back(std::move(explosion));
    return placed;
}
