#include "entities/enemy/enemy_blood.h"

#include <cmath>
#include <cstdint>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/enemy.h"
#include "entities/running_level.h"
#include "world/map.h"

namespace {

float Percent()
{
    return static_cast<float>(RandomPercent());
}

// Program-wide: the ring keeps its place from level to level.
std::size_t BloodRingIndex = 0;

// The level's blood ring, filled up to "decalsnumber" splats; the splat at the ring index is
// shown at the point and the index advances.
void PlaceSplat(const sf::Texture* texture, const sf::Vector3f& at)
{
    Map* map = RunningLevel();
    if (!map || !gSettings || gSettings->decalsnumber <= 0)
        return;
    const auto count = static_cast<std::size_t>(gSettings->decalsnumber);
    while (map->bloodDecals.size() < count)
        map->bloodDecals.push_back(std::make_unique<Blood>(texture, 5.0f + 0.05f * Percent()));
    if (BloodRingIndex >= count)
        BloodRingIndex = 0;
    Blood& splat = *map->bloodDecals[BloodRingIndex++];
    splat.texture = texture;
    splat.size = 5.0f + 0.05f * Percent();
    splat.hidden = false;
    splat.position = at;
}

}  // namespace

void LeaveBloodSplats(const Enemy& enemy)
{
    if (!gSettings || !gSettings->drawblood || !enemy.bleeds)
        return;
    const sf::Texture* texture = enemy.bloodFloorTexture;
    if (!texture && gGameResources)
        texture = gGameResources->bloodFloor.get();
    const auto splats = static_cast<int32_t>(1.0f + 0.02f * Percent());
    for (int32_t i = 0; i < splats; ++i) {
        // Around the enemy at 8 to 16 units, a little above its floor so splats do not flicker.
        const float angle = 3.6f * Percent();  // radians: the draws need not cover one turn evenly
        const float reachZ = 8.0f + 0.08f * Percent();
        const float lift = 0.0005f * Percent() + 0.15f;
        const float reachX = 8.0f + 0.08f * Percent();
        PlaceSplat(texture, {enemy.position.x + std::cos(angle) * reachX, enemy.floorHeight + lift,
                             enemy.position.z - std::sin(angle) * reachZ});
    }
}
