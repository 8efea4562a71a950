/*
 * Answers a request for a numbered particle picture from the store's cache, loading the file on
 * the first request.
 */
#include "entities/effects/custom_particle_texture.h"

#include <memory>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "media/texture/texture.h"

const Texture* CustomParticleTexture(int32_t number)
{
    if (!gGameResources)
        return nullptr;
    auto& cache = gGameResources->customParticles;
    // An entry holding null counts as found too, so a load that failed before is answered with
    // null here.
    if (const auto found = cache.find(number); found != cache.end())
        return found->second.get();
    // The entry exists before the load runs, so it stays behind whatever the load returns.
    std::unique_ptr<Texture>& entry = cache[number];
    entry = LoadTexture(DataFolder + "Sprites/Particles/Custom" + FloatToText(static_cast<float>(number), 10) + ".png",
                        {.smoothing = gSettings && gSettings->textureinterpolation});
    return entry.get();
}
