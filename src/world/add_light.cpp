/*
 * Builds a light, fills it in and hands ownership to the map's light list, returning what that
 * list's Add gives back. The map is tested as well as the world state, since both are
 * dereferenced.
 */
#include "world/add_light.h"

#include <memory>
#include <utility>

#include "media/lights/light.h"
#include "states/game_state.h"
#include "world/map.h"

Light* AddLight(float x, float y, float z, float radius, uint8_t red, uint8_t green, uint8_t blue, uint8_t)
{
    if (!WorldState || !WorldState->map)
        return nullptr;
    auto light = std::make_unique<Light>();
    light->colour = {red / 255.0f, green / 255.0f, blue / 255.0f};
    light->position = {x, y + 8.0f, z};
    light->range = radius * 1.25f;
    light->storedRange = radius * 1.25f;
    light->scripted = true;
    return WorldState->map->lights.Add(std::move(light));
}
