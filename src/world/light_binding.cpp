/*
 * Gathers the light values of the map, the player and the level for the lighting environment, and
 * picks the lights nearest to an entity. UpdateLightsToEntity sorts the level's list, stores the
 * choice in the entity and points currentLights at it before applying the lights.
 * FillLevelLighting later passes that same pointer on, so currentLights must be set before the
 * environment is filled.
 */
#include "world/light_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "entities/entity.h"
#include "media/lights/frame_lights.h"
#include "media/lights/light.h"
#include "media/lights/lighting_environment.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/map.h"

sf::Vector3f LightReferencePoint;

namespace {

constexpr std::size_t kEntityLights = 6;

MapLightValues MapLightOf(const MapInfo& info)
{
    MapLightValues values;
    values.lightColour = info.ambientColor;
    std::copy(std::begin(info.sunLight.diffuse), std::end(info.sunLight.diffuse), values.sunDiffuse);
    std::copy(std::begin(info.sunLight.position), std::end(info.sunLight.position), values.sunPosition);
    return values;
}

// Copies the player's state into plain values. Without a renderer the view direction keeps its
// default, and without a weapon in hand so do the flash timer and colour.
PlayerLightValues PlayerLightOf(const Player& player)
{
    PlayerLightValues values;
    values.position = player.position;
    values.cameraHeight = player.height;
    if (gRenderer != nullptr) {
        const Vector3& f = gRenderer->forward;
        // The x and z of the renderer's forward vector are negated here; y is kept.
        values.viewDirection = {-f[0], f[1], -f[2]};
    }
    values.hasWeapon = player.currentWeapon != -1;
    if (const Weapon* weapon = WeaponInHand(&player)) {
        values.flashTimer = weapon->flashTimer;
        values.flashColour = weapon->lightColour;
    }
    values.flashlightOn = player.flashlightOn;
    values.flashlightColour = player.flashlightColour;
    values.flashlightRange = player.flashlightRange;
    values.flashlightRadius = player.flashlightRadius;
    return values;
}

}  // namespace

// No root is taken, so sortBias is in squared units. A light 5 away with a bias of 100 has the key
// 125 and sorts behind an unbiased one 11 away, at 121.
float LightSortKey(const Light& light, const sf::Vector3f& point)
{
    const sf::Vector3f d = light.position + light.offset - point;
    return d.x * d.x + d.y * d.y + d.z * d.z + light.sortBias;
}

void SortLightsByDistance(std::vector<Light*>& lights, const sf::Vector3f& point)
{
    // The comparison follows both pointers, so the list may hold no null entry.
    std::sort(lights.begin(), lights.end(),
              [&point](const Light* a, const Light* b) { return LightSortKey(*a, point) < LightSortKey(*b, point); });
}

void FillLevelLighting(Map* level, LightingEnvironment& environment)
{
    // The environment holds pointers: the values live until the next fill, on the main thread.
    static PlayerLightValues playerLight;
    if (level == nullptr)
        return;
    environment.levelLoaded = true;
    environment.dynamicLights = level->currentLights;
    // Without a player the environment's player pointer is left as it was.
    if (level->player) {
        playerLight = PlayerLightOf(*level->player);
        environment.player = &playerLight;
    }
}

void FillRunningLevelLighting(LightingEnvironment& environment)
{
    static MapLightValues mapLight;
    if (WorldState == nullptr)
        return;
    // The map light follows the world state's level number, with or without a level running.
    const int32_t level = WorldState->currentLevel;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (gGameResources != nullptr && level >= 0 && static_cast<std::size_t>(level) < gGameResources->levels.size()) {
        mapLight = MapLightOf(gGameResources->levels[static_cast<std::size_t>(level)]);
        environment.mapLight = &mapLight;
    }
    FillLevelLighting(WorldState->map.get(), environment);
}

// The choice is kept in the entity and made again only when lightVersion differs, so moving the
// entity alone does not renew it. The kept pointers do not own their lights: after lights are
// deleted, the version must change before the entity is bound again.
void Map::UpdateLightsToEntity(Entity* entity)
{
    if (entity == nullptr) {
        // No caller passes one: a null object here is a broken level, not bad content.
        Log("[Map::UpdateLightsToEntity] Entity was null!\n");
        std::abort();
    }
    if (entity->lightsVersion != lightVersion) {
        const sf::Vector3f& p = entity->position;
        // z taken positive: world coordinates both for objects that store z negated and for the player.
        LightReferencePoint = {p.x, p.y, std::abs(p.z)};
        // This is the level's own list, so its order changes for every other reader too.
        std::vector<Light*>& all = lights.Pointers();
        SortLightsByDistance(all, LightReferencePoint);
        // Takes all the lights when the level has fewer than six.
        entity->nearestLights.assign(all.begin(), all.begin() + std::min(kEntityLights, all.size()));
        entity->lightsVersion = lightVersion;
    }
    // Points into the entity, so it is valid only as long as the entity lives.
    currentLights = &entity->nearestLights;
    ApplyDynamicLights();
}
