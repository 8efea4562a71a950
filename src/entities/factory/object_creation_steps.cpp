/*
 * Gives a new enemy or decoration its collision circle, its own state sounds and a single way of
 * being drawn.
 */
#include "entities/factory/object_creation_steps.h"

#include "entities/enemy/enemy.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

void GiveCircle(Map& map, Entity& object, int32_t group)
{
    if (!map.collisionWorld)
        return;
    Collision::CollisionCircle* circle = map.collisionWorld->AddCircle(object.radius, object.height);
    circle->SetPosition(object.position.x, object.position.y, -object.position.z, true);
    circle->owner = &object;
    map.collisionWorld->AddToGrid(circle, group);
    object.shape = circle;
}

void CopyStateSounds(Entity& object, const std::vector<Sound*>& definitionSounds)
{
    // The old copies are released first, so a repeated call does not pile up sounds.
    for (Sound* sound : object.sounds)
        if (sound)
            ReleaseSound(sound);
    object.sounds.clear();
    // A missing sound keeps its place as null, so positions match the definition's list.
    for (Sound* sound : definitionSounds)
        object.sounds.push_back(sound ? DuplicateSound(sound) : nullptr);
}

void KeepOneDrawingController(Enemy& object)
{
    // Reads the model, which must be set by then.
    object.RemoveController(object.model ? "ENEMYFACEBILLBOARD" : "ENEMYMODEL");
}
