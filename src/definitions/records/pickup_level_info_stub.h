#pragma once
// Least interface the asset store needs of the pickup level record until "Hp.dat" lands.
#include <cstdint>

#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"

struct PickupLevelInfo {
    int32_t amount = 0;
    Texture sprite;
    Sound* sound = nullptr;
};
