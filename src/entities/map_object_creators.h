// The makers of a level's enemies, decorations and pickups. Each stores the placement number
// (mapCode) in what it makes, appends it to the level's list and returns it; null, with nothing
// made, when the definition or index names nothing.
#pragma once

#include <cstdint>

class Map;
class Enemy;
class Decoration;
class Pickup;

// An enemy of the first definition with the id ("Enemies.dat" id - 1), at the end of the level's
// list; null for no definition, "__NONE" or a missing first image (nothing is added). The first
// creation in a level loads the definition's images and sounds, later ones share them; each enemy
// has its own copies of the ".states" sounds. It stands at (x, 0, -z) with a collision circle at
// (x, 0, z) in group 1, and takes its "w" + name model from "Models.dat" with a random yaw (and a
// shadow with "drawshadows"). The caller sets the height.
Enemy* CreateEnemy(Map& map, int32_t id, int32_t mapCode, float x, float z);

// A decoration of the first definition with the id, at the end of the level's list; null as for
// enemies. It stands at (x, 64 x storey, -z), with a circle in group 2 when solid, and takes its
// "w" + name model (scattered round its point, a footprint box when solid); a lit, unbreakable,
// not always-drawn static model joins the render chunk of its cell while the level is being built.
Decoration* CreateDecoration(Map& map, int32_t id, int32_t mapCode, float x, float z, float storey);

// Pickups stand at (x, 0, z): the caller negates z and sets the height. No collision shape. Each
// records its type and index (spawnType, spawnIndex) and the level's player, and takes the model
// of its "Models.dat" key when that names a file other than "none" (loaded once per entry). Its
// width is max(image width x 0.285714, 12), the ammunition's also times the weapon's picture scale.
// Ammunition: the weapon's ammunition image, its pickup amount; model "a" + name. Null for a slot
// past the weapon definitions.
Pickup* CreateAmmoPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z);
// A weapon: its first frame image; model "w" + name. Null for a slot past the weapon definitions
// or a weapon without a first frame image.
Pickup* CreateWeaponPickup(Map& map, int32_t weaponSlot, int32_t mapCode, float x, float z);
// Health or armour of a level 0 to 3 that "Hp.dat" or "Armour.dat" holds (null for another): its
// image and amount; model "Hp" or "Armour" + (level + 1).
Pickup* CreateHpPickup(Map& map, int32_t level, int32_t mapCode, float x, float z);
Pickup* CreateArmourPickup(Map& map, int32_t level, int32_t mapCode, float x, float z);
// Key 0 to 2 (null for another): the built-in key image; model "Key" + (key + 1).
Pickup* CreateKeyPickup(Map& map, int32_t key, int32_t mapCode, float x, float z);
