/*
 * Keeps the effect quads and ring positions in function-local statics and hands the quads out in a
 * circle. NextPoolQuad grows the pool, wraps the ring and reshapes the quad for its new user,
 * whether or not an earlier user still points to it.
 */
#include "entities/effects/effect_pools.h"

#include "core/settings/settings.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

QuadPool& DecalPool()
{
    static QuadPool pool;
    return pool;
}

QuadPool& ParticlePool()
{
    static QuadPool pool;
    return pool;
}

EffectRingIndexes& EffectRings()
{
    static EffectRingIndexes rings;
    return rings;
}

std::size_t EffectCount(int32_t setting)
{
    return setting > 0 ? static_cast<std::size_t>(setting) : 0;
}

Mesh* NextPoolQuad(QuadPool& pool, std::size_t count, float width, float height, QuadMaker make,
                   void (*resize)(Mesh&, float, float))
{
    while (pool.quads.size() < count)
        pool.quads.push_back(make(width, height));
    // With a count of 3 the ring gives quads 0, 1 and 2, then 3 wraps to 0. Quads past a lowered
    // count stay in the pool but are passed over.
    if (pool.ring >= count)
        pool.ring = 0;
    // After the wrap this is true only for an empty pool.
    if (pool.ring >= pool.quads.size())
        return nullptr;
    Mesh* quad = pool.quads[pool.ring].get();
    resize(*quad, width, height);
    ++pool.ring;
    return quad;
}

void FillEffectPools()
{
    if (!gSettings)
        return;
    const std::size_t decals = EffectCount(gSettings->decalsnumber);
    const std::size_t particles = EffectCount(gSettings->particlesnumber);
    while (DecalPool().quads.size() < decals)
        DecalPool().quads.push_back(GenerateFlatQuad(1.0f, 1.0f, 0.0f, false, false));
    while (ParticlePool().quads.size() < particles)
        ParticlePool().quads.push_back(GenerateSpriteQuad(1.0f, 1.0f, false));
}
