#pragma once
// The map-object factory: the one door through which enemy drops, SPAWN frame actions, the script
// command "entity" and the save reader make level objects from a type code and a definition
// index. The per-kind creators (map_object_creators.h) do the work; the level build calls those
// directly.
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <memory>
#include <vector>

class Map;
class Entity;
class Explosion;
class Texture;

// An object of the type (MapObjectType) and index on the floor point (x, z), z in grid form (not
// negated). Null for type 6, a type outside 1 to 8, or when the creator makes nothing. The object
// is in its level list with spawnType and spawnIndex set, mapCode -1; its height is the one its
// constructor gives (0 for a decoration).
Entity* CreateMapObject(Map& map, int32_t type, int32_t index, float x, float z);

// CreateMapObject, then the height y (no snapping to a ceiling later) and the collision shape
// moved there and filed again; a model decoration's shape is raised by its model's offset.
Entity* SpawnMapObject(Map& map, int32_t type, int32_t index, float x, float y, float z);

// SpawnMapObject; a decoration then keeps the placement: a model decoration gets its own copy of
// an MD3 or imported model turned and scaled as given, draws no sprite, and its shape turns with it.
// Rotation and scale mean nothing to other types.
Entity* PlaceMapObject(Map& map, int32_t type, int32_t index, sf::Vector3f position, sf::Vector3f rotation,
                       sf::Vector3f scale);

// A new explosion of the radius at (x, y, z) as stored (z negated), in the level's explosion list.
// frames null: the built-in explosion frames.
Explosion* SpawnExplosion(Map& map, int32_t radius, const std::vector<std::unique_ptr<Texture>>* frames, float x,
                          float y, float z);
