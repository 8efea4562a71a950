#pragma once
// Deleting one object of the level's lists (objects, pickups, projectiles, explosions) while the
// level runs.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "world/map.h"

// Deletes object i of one of the level's lists. The drawing reads last frame's visible lists
// before it fills them again, so the object leaves those first.
template <typename List>
void EraseLevelObject(Map& map, List& list, std::size_t i)
{
    const Entity* object = list[i].get();
    // The player remembers whose scene started last without owning it.
    if (map.player && map.player->sceneEntity == object)
        map.player->sceneEntity = nullptr;
    map.sequence.Forget(object);
    for (std::vector<Entity*>* visible : {&map.visibleModels, &map.visibleSprites})
        visible->erase(std::remove(visible->begin(), visible->end(), object), visible->end());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}
