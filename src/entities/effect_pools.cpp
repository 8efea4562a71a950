/*
 * Keeps two program-wide lists of quads and tops them up to the counts in the settings. Both lists
 * are function-local statics, so each comes into being on the first call that asks for it.
 */
#include "entities/effect_pools.h"

#include <cstddef>

#include "core/settings/settings.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

std::vector<std::unique_ptr<Mesh>>& DecalPool()
{
    static std::vector<std::unique_ptr<Mesh>> pool;
    return pool;
}

std::vector<std::unique_ptr<Mesh>>& ParticlePool()
{
    static std::vector<std::unique_ptr<Mesh>> pool;
    return pool;
}

void FillEffectPools()
{
    if (!gSettings)
        return;
    // A negative setting is clamped to 0 before the cast; -1 would otherwise become a huge
    // unsigned count and the loop below would go on adding quads.
    const auto decals = static_cast<std::size_t>(gSettings->decalsnumber > 0 ? gSettings->decalsnumber : 0);
    const auto particles = static_cast<std::size_t>(gSettings->particlesnumber > 0 ? gSettings->particlesnumber : 0);
    while (DecalPool().size() < decals)
        DecalPool().push_back(GenerateFlatQuad(1.0f, 1.0f, 0.0f, false, false));
    while (ParticlePool().size() < particles)
        ParticlePool().push_back(GenerateSpriteQuad(1.0f, 1.0f, false));
}
