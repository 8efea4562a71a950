/*
 * Checks that spawning particles, bullet holes and splats into lists already at full length takes
 * no memory. It compares the thread's count of operator new calls and the storage addresses around
 * a hundred rounds of spawns. The addresses are compared even in a build where the count is not
 * available.
 */
#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.h"
#include "effects_level.h"
#include "entities/effects/blood.h"
#include "entities/effects/bullet_hole.h"
#include "entities/effects/particle.h"
#include "entities/effects/spawn_effects.h"
#include "media/mesh/mesh.h"

namespace {

// Where every list, pool and quad keeps its storage: a spawn that allocated would move some of it.
std::vector<const void*> Storage(Map& map)
{
    std::vector<const void*> storage{map.particles.data(),   map.particlesSecond.data(),  map.bulletHoles.data(),
                                     map.bloodDecals.data(), ParticlePool().quads.data(), DecalPool().quads.data()};
    for (const auto& pool : {&ParticlePool(), &DecalPool()})
        for (const auto& quad : pool->quads)
            storage.push_back(quad->positions.data());
    // Splat quads are listed on their own, while bullet hole quads are covered by the decal pool
    // above.
    for (const auto& splat : map.bloodDecals)
        storage.push_back(splat->quad->positions.data());
    return storage;
}

TEST(EffectAllocation, SpawningIntoFullListsAllocatesNothing)
{
    if (AllocationCountAvailable()) {
        const std::uint64_t start = AllocationsOnThisThread();
        // One vector must count as exactly one allocation, or a count of 0 below would prove
        // nothing.
        const std::vector<int> block(64, 7);
        EXPECT_EQ(block[63], 7);
        ASSERT_EQ(AllocationsOnThisThread() - start, 1u) << "the count sees this program's allocations";
    }
    EffectsLevel fx(16, 16);
    ASSERT_TRUE(fx.Ready());
    // Storage allocates its own result, so it runs before the count starts and again only after
    // the count is checked.
    const std::vector<const void*> before = Storage(fx.map());
    const std::uint64_t allocations = AllocationsOnThisThread();
    // A hundred rounds go past the end of a 16-slot list six times.
    for (int i = 0; i < 100; ++i) {
        const sf::Texture* texture = i % 2 ? &fx.tall : &fx.square;
        const sf::Vector3f at(static_cast<float>(i), 0.0f, 0.0f);
        SpawnParticle(texture, at, {1.0f, 2.0f, 3.0f}, 1.0f, 0.0f, 1.0f, 1.0f, i % 3 == 0);
        SpawnBulletHole(texture, at);
        SpawnBlood(texture, at);
    }
    if (AllocationCountAvailable()) {
        EXPECT_EQ(AllocationsOnThisThread() - allocations, 0u);
    }
    EXPECT_EQ(Storage(fx.map()), before);
}

}  // namespace
