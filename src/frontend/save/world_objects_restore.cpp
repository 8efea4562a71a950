/*
 * Copies a level's live projectiles, doors and lights into plain records, and writes such records
 * back into a level that has been built again. Pointers are not recorded: a shot keeps its
 * shooter's id, its weapon index and its enemy kind, from which its owner, target and picture are
 * looked up again. Restoring therefore needs the player, his weapons and the entities in the map
 * beforehand. Shots are added to those present, doors are changed in place by index, and lights
 * are thrown away and rebuilt.
 */
#include "frontend/save/world_objects_restore.h"

#include <cstdio>
#include <memory>

#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/saved_world_objects.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kShotSize = 8.0f;          // what enemies' shots get; the save keeps no size
constexpr float kDoorSetUpStep = 0.0166f;  // one frame: a door sets itself up at its first update

// Damage and spread lose their fraction here: the casts cut toward zero, so a damage of 12.75 is
// saved and later restored as 12.
SavedProjectile CaptureProjectile(const Projectile& shot)
{
    SavedProjectile p;
    p.shooterMapCode = shot.shooterMapCode;
    p.position = shot.position;
    p.direction = shot.direction;
    p.damage = static_cast<int32_t>(shot.damage);
    p.spread = static_cast<int32_t>(shot.spread);
    p.speed = shot.speed;
    p.explosion = shot.explosionRadius;
    p.impact = shot.impact;
    p.lifetime = shot.lifetime;
    p.weaponIndex = shot.weaponIndex;
    p.shooterDefinition = shot.shooterDefinition;
    p.shooterId = shot.shooterId;
    return p;
}

// The values reach SavedDoor by position, not by name, so their order here must follow the order
// in which SavedDoor takes them.
SavedDoor CaptureDoor(const Door& door)
{
    return {door.openTimer, door.angle, door.baseYaw,  door.targetAngle, door.openDistance,
            door.key,       door.open,  door.stayOpen, door.position,    door.closedPosition};
}

SavedLight CaptureLight(const Light& light)
{
    return {light.scripted, light.storedRange, light.range, light.colour, light.position, light.offset};
}

// An empty texture, 0 by 0, counts as no picture just as null does.
bool HasPicture(const sf::Texture* texture)
{
    return texture && texture->getSize() != sf::Vector2u();
}

// The picture a saved shot flies with: its weapon's, else its enemy kind's, which is there only
// once an enemy of that kind was made in this level. Null: the shot is not made.
const sf::Texture* ShotPicture(const SavedProjectile& p, const Map& map, uint64_t index)
{
    // Log lines count shots from 1, so the record at index 0 is "projectile 1".
    const std::string shot = "projectile " + std::to_string(index + 1);
    if (p.weaponIndex != -1) {
        // With three weapons, index 2 passes while 3 and -2 are logged and give no picture. The
        // test must stay ahead of the indexing below.
        if (!map.player || p.weaponIndex < 0 || static_cast<std::size_t>(p.weaponIndex) >= map.player->weapons.size()) {
            LogLeftOut(shot + " names weapon " + std::to_string(p.weaponIndex) + ", which the player does not have");
            return nullptr;
        }
        // The record does not say which texture the shot flew with, so the weapon's first one is
        // used.
        return map.player->weapons[static_cast<std::size_t>(p.weaponIndex)].projectileTextures[0];
    }
    // Neither a weapon nor an enemy kind is named, so there is no picture to look for; the shot is
    // dropped without a log line.
    if (p.shooterDefinition == -1)
        return nullptr;
    const auto& enemies = gGameResources->enemies;
    if (p.shooterDefinition < 0 || static_cast<std::size_t>(p.shooterDefinition) >= enemies.size()) {
        LogLeftOut(shot + " names enemy kind " + std::to_string(p.shooterDefinition)
                   + ", which the game does not define");
        return nullptr;
    }
    const EnemyInfo* kind = enemies[static_cast<std::size_t>(p.shooterDefinition)];
    return kind ? kind->projectileTexture.get() : nullptr;
}

// Finds the shooter by a linear search through the entities. Id 0 stands for the player, and an
// entity that is neither enemy nor decoration is passed over even if its id matches. The pointer
// does not own the entity, and it is null when nobody matches.
Entity* Shooter(uint64_t id, Map& map)
{
    if (id == 0)
        return map.player.get();
    for (const std::unique_ptr<Entity>& entity : map.entities)
        if (entity && entity->id == id
            && (entity->kind == EntityKind::kEnemy || entity->kind == EntityKind::kDecoration))
            return entity.get();
    return nullptr;
}

void RestoreProjectiles(const std::vector<SavedProjectile>& shots, Map& map)
{
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const SavedProjectile& p = shots[i];
        // Without the game resources no shot is restored, not even one from a player's weapon.
        const sf::Texture* picture = gGameResources ? ShotPicture(p, map, i) : nullptr;
        if (!HasPicture(picture))
            continue;
        auto shot = std::make_unique<Projectile>(picture, kShotSize, p.speed, static_cast<float>(p.damage));
        shot->position = p.position;
        shot->direction = p.direction;
        shot->spread = static_cast<float>(p.spread);
        shot->explosionRadius = p.explosion;
        shot->impact = p.impact;
        shot->lifetime = p.lifetime;
        shot->weaponIndex = p.weaponIndex;
        shot->shooterMapCode = p.shooterMapCode;
        shot->shooterId = p.shooterId;
        shot->shooterDefinition = p.shooterDefinition;
        // A shot whose shooter is not found still enters the level, with a null owner and a
        // printed message.
        shot->owner = Shooter(p.shooterId, map);
        if (!shot->owner)
            std::fputs("Loading projectile with no owner!\n", stdout);
        // An enemy's shot hurts the player only through its target; without it, it flies through.
        if (p.weaponIndex == -1)
            shot->target = map.player.get();
        map.projectiles.push_back(std::move(shot));
    }
}

void RestoreDoor(const SavedDoor& saved, Door& door, Map& map)
{
    // This must come before the assignments: whatever the first update sets or advances in these
    // fields is then replaced by the saved values.
    door.Update(kDoorSetUpStep);
    door.openTimer = saved.openTimer;
    door.angle = saved.angle;
    door.baseYaw = saved.baseYaw;
    door.targetAngle = saved.targetAngle;
    door.openDistance = saved.openDistance;
    door.key = saved.key;
    door.open = saved.open;
    door.stayOpen = saved.stayOpen;
    door.position = saved.position;
    door.closedPosition = saved.closedPosition;
    // An open door also marks its cell in the thing layer of its storey. A closed one leaves the
    // cell as the level load made it, and a storey outside the layers is skipped.
    if (door.open && door.storey >= 0 && static_cast<std::size_t>(door.storey) < map.thingLayers.size())
        map.thingLayers[static_cast<std::size_t>(door.storey)].Set(door.cellX, door.cellZ, DoorCode::kOpen);
    if (!door.shape)
        return;
    // A swing door's shape is turned by the saved angle and needs no collision world. Other doors
    // have their shape moved, with y lowered by 32 and z negated: a door at (96, 32, 160) puts its
    // shape at (96, 0, -160).
    if (door.type == DoorType::kSwing)
        door.shape->Rotate(door.angle, 0.0f, 0.0f, 0.0f);
    else if (map.collisionWorld)
        map.collisionWorld->SetShapePosition(door.shape, door.position.x, door.position.y - 32.0f, -door.position.z,
                                             true, true);
}

void RestoreDoors(const std::vector<SavedDoor>& doors, Map& map)
{
    if (doors.size() > map.doors.size())
        LogLeftOut("the last " + std::to_string(doors.size() - map.doors.size()) + " of its "
                   + std::to_string(doors.size()) + " doors, beyond the level's " + std::to_string(map.doors.size()));
    // The shorter list sets the end. With 12 records for 10 doors the last 2 are only logged; with
    // 8 records the last 2 doors keep the state the level gave them. A null door is skipped but
    // still uses up its index, so later pairs stay aligned.
    for (std::size_t i = 0; i < doors.size() && i < map.doors.size(); ++i)
        if (map.doors[i])
            RestoreDoor(doors[i], *map.doors[i], map);
}

// An empty list still clears the level's lights; only a missing list, which the caller filters
// out, leaves them alone.
void RestoreLights(const std::vector<SavedLight>& lights, Map& map)
{
    // Nothing may keep pointing at the lights about to go: the chunks choose theirs again.
    for (std::vector<MapChunk>& column : map.chunks)
        for (MapChunk& chunk : column)
            chunk.nearestLights.clear();
    map.lights.Clear();
    // A map without its info record counts as not vertex-lit, so its lights are made dynamic.
    const bool vertexLit = map.mapInfo && map.mapInfo->vertexLighting;
    for (const SavedLight& saved : lights) {
        Light* light = map.lights.Add(std::make_unique<Light>());
        light->scripted = saved.scripted;
        light->storedRange = saved.storedRange;
        light->range = saved.range;
        light->colour = saved.colour;
        light->position = saved.position;
        light->offset = saved.offset;
        // A vertex-lit level has its own lights baked in: only the scripted ones light the geometry.
        light->dynamic = vertexLit ? saved.scripted : true;
    }
    map.currentLights = &map.lights.Pointers();
    ++map.lightVersion;
}

}  // namespace

SavedWorldObjects CaptureWorldObjects(const Map& map)
{
    SavedWorldObjects objects;
    for (const std::unique_ptr<Projectile>& shot : map.projectiles)
        if (shot && !shot->removed)
            objects.projectiles.push_back(CaptureProjectile(*shot));
    // Made present even when the level has no doors, so an empty list can be told from a missing
    // one on restore. The same holds for the lights below.
    objects.doors.emplace();
    // No door is left out, because restoring pairs records and doors by index.
    for (const std::unique_ptr<Door>& door : map.doors)
        objects.doors->push_back(CaptureDoor(*door));
    objects.lights.emplace();
    for (const Light* light : map.lights)
        objects.lights->push_back(CaptureLight(*light));
    return objects;
}

void RestoreWorldObjects(const SavedWorldObjects& objects, Map& map)
{
    RestoreProjectiles(objects.projectiles, map);
    if (objects.doors)
        RestoreDoors(*objects.doors, map);
    if (objects.lights)
        RestoreLights(*objects.lights, map);
}
