/*
 * Loads the numbered frames of an effect into the global store the first time its name is asked
 * for.
 */
#include "definitions/store/effect_frames.h"

#include "core/pack/data_pack.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"

void GetEffectFrames(const std::string& name)
{
    auto& frames = gGameResources->effectFrames;
    if (frames.count(name) != 0)
        return;
    // The entry exists from here on, so a name whose pictures all fail to load is not tried again.
    auto& list = frames[name];
    for (int i = 0; i < 6; ++i)
        list.push_back(LoadTexture(DataFolder + "Sprites/Effects/" + name + std::to_string(i) + ".png"));
}
