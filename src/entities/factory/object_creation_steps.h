#pragma once
// Steps the enemy and decoration creators share.
#include <cstdint>
#include <vector>

#include "media/sound/sound_manager.h"

class Map;
class Entity;
class Enemy;

// A collision circle of the object's radius and height at its grid point (x, y, -stored z),
// owned by the object and filed in the group. Nothing without a collision world.
void GiveCircle(Map& map, Entity& object, int32_t group);

// The object's sound list becomes one copy of each of the definition's ".states" sounds, so that
// every object plays and stops its own instances.
void CopyStateSounds(Entity& object, const std::vector<Sound*>& definitionSounds);

// A model object draws no sprite and a sprite object no model: the unneeded drawing controller goes.
void KeepOneDrawingController(Enemy& object);

// An object standing taller than this measures its view distance on the floor plane.
constexpr float kFlatViewHeight = 58.0f;
