#include "entities/enemy/enemy_blood.h"

#include <cmath>
#include <cstdint>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/effects/spawn_effects.h"
#include "entities/enemy/enemy.h"

namespace {

float Percent()
{
    return static_cast<float>(RandomPercent());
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
        SpawnBlood(texture, {enemy.position.x + std::cos(angle) * reachX, enemy.floorHeight + lift,
                             enemy.position.z - std::sin(angle) * reachZ});
    }
}
