/*
 * Starts particles, bullet holes and blood splats by recycling entries of the running level's
 * lists. A spawn fills the list up to its setting, takes the entry at the ring index and
 * overwrites it. The lists belong to the level while the ring indexes are program-wide, so an
 * index may point past the count when a spawn begins; NextInRing wraps it before use.
 */
#include "entities/effects/spawn_effects.h"

#include <memory>
#include <vector>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "entities/effects/blood.h"
#include "entities/effects/bullet_hole.h"
#include "entities/effects/effect_pools.h"
#include "entities/effects/particle.h"
#include "entities/running_level.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "world/map.h"

namespace {

// The entry at the ring index, which wraps to 0 at or past `count` and then advances.
template <typename Effect>
Effect& NextInRing(std::vector<std::unique_ptr<Effect>>& list, std::size_t& ring, std::size_t count)
{
    // The count must be at least 1 and no more than the list's size; the callers return early at 0
    // and fill the list first. With a count of 3, index 2 gives the last entry and becomes 3,
    // which the next call turns into 0.
    if (ring >= count)
        ring = 0;
    return *list[ring++];
}

// The next decal of the level's ring, the list first filled up to the "decalsnumber" setting with
// decals that `make` makes; null without a running level or with the setting at 0.
template <typename Decal, typename Make>
Decal* NextDecal(std::vector<std::unique_ptr<Decal>> Map::*list, std::size_t EffectRingIndexes::*ring, Make make)
{
    Map* level = RunningLevel();
    const std::size_t count = gSettings ? EffectCount(gSettings->decalsnumber) : 0;
    if (count == 0 || !level)
        return nullptr;
    // The list and its ring index come in as pointers to members, so one template serves both
    // kinds of decal and each keeps its own ring.
    std::vector<std::unique_ptr<Decal>>& decals = level->*list;
    while (decals.size() < count)
        decals.push_back(make());
    return &NextInRing(decals, EffectRings().*ring, count);
}

float RandomBloodValue()
{
    return 5.0f + 0.05f * static_cast<float>(RandomPercent());
}

}  // namespace

Particle* SpawnParticle(const sf::Texture* texture, const sf::Vector3f& position, const sf::Vector3f& velocity,
                        float lifetime, float spin, float gravityFactor, float scale, bool secondList)
{
    Map* level = RunningLevel();
    const std::size_t count = gSettings ? EffectCount(gSettings->particlesnumber) : 0;
    if (count == 0 || !level)
        return nullptr;
    // Both lists are filled, whichever one is asked for. The new particles start dead, and only
    // the one picked below is reset.
    for (auto* list : {&level->particles, &level->particlesSecond})
        while (list->size() < count)
            list->push_back(std::make_unique<Particle>(texture, velocity, lifetime, spin, gravityFactor, scale));
    EffectRingIndexes& rings = EffectRings();
    Particle& particle = secondList ? NextInRing(level->particlesSecond, rings.particlesB, count)
                                    : NextInRing(level->particles, rings.particlesA, count);
    particle.Reset(texture, velocity, lifetime, spin, gravityFactor, scale);
    // Reset leaves the position alone, so a reused particle would go on from its old place without
    // this.
    particle.position = position;
    return &particle;
}

BulletHole* SpawnBulletHole(const sf::Texture* texture, const sf::Vector3f& position)
{
    BulletHole* hole = NextDecal(&Map::bulletHoles, &EffectRingIndexes::bulletHoles,
                                 [texture] { return std::make_unique<BulletHole>(texture); });
    if (!hole)
        return nullptr;
    // A new hole has already taken a quad in its constructor and takes another here. With a
    // setting of 3, an empty list and the pool's ring at 0, filling the list takes quads 0, 1 and
    // 2, and this call wraps round to quad 0 for the first hole.
    hole->Reset(texture);
    hole->position = position;
    return hole;
}

Blood* SpawnBlood(const sf::Texture* texture, const sf::Vector3f& position)
{
    Blood* found = NextDecal(&Map::bloodDecals, &EffectRingIndexes::blood,
                             [texture] { return std::make_unique<Blood>(texture, RandomBloodValue()); });
    if (!found)
        return nullptr;
    Blood& splat = *found;
    // Reshaping the quad resets its scale; the splat goes on from the size it had grown to.
    const sf::Vector3f grown = splat.quad->scale;
    ResizeFlatQuad(*splat.quad, 4.0f, 4.0f);
    splat.quad->scale = grown;
    splat.quad->texture = texture;
    splat.value = RandomBloodValue();
    splat.hidden = false;
    // A reused splat at scale 4 that draws 25 gets a maximum of 3 and stays at 4; with a draw of
    // 75 the maximum is 5 and it widens again.
    splat.maxSize = 2.0f + 0.04f * static_cast<float>(RandomPercent());
    splat.position = position;
    // A draw of 25 gives 90 and the highest, 99, gives 356.4, just short of a full turn.
    splat.quad->rotation.y = 3.6f * static_cast<float>(RandomPercent());
    return &splat;
}
