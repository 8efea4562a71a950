// Least weapon slot of the player: what the level build hands it and carries over between levels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Entity;
class MapLayer;

class Weapon {
public:
    int32_t ammo = 0;      // ammunition left beside the magazine
    int32_t magazine = 0;  // rounds in the magazine
    int32_t maxAmmo = 0;   // below 0: unlimited
    int32_t magazineCapacity = 0;
    bool owned = false;
    bool melee = false;  // fights without ammunition; hits play the melee-hit sound
    int32_t damage = 0;  // of one hit; also how far it pushes what it hurts
    // The running level's tile layers and objects, for the weapon's shots.
    const std::vector<MapLayer>* tileLayers = nullptr;
    std::vector<std::unique_ptr<Entity>>* entities = nullptr;
};
