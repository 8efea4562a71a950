#pragma once
// Least interface the asset store needs of the level record until "Maps.dat" lands.
#include <array>
#include <string>

#include "media/sound/sound_manager_stub.h"

struct MapInfo {
    std::string name;
    std::array<std::string, 10> stepScenes; // voice file or scene name per step spot
    std::string stepSound = "None";
    std::string doorOpenSound = "None";
    std::string doorCloseSound = "None";
    std::string doorLockedSound = "None";
    std::array<Sound*, 18> loadedSounds{}; // 0-9 voices, 10-13 level sounds, 14-17 player sounds
    std::string deathSound = "None";
    std::string hurtSound = "None";
    std::string jumpSound = "None";
    std::string landSound = "None";
};
