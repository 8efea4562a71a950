#pragma once
// One of the four levels of the health or armour pickups ("Hp.dat", "Armour.dat").
#include <cstdint>

#include "media/texture/texture.h"

class Sound;

struct PickupLevelInfo {
    int32_t amount = 0;
    Texture sprite;          // empty when the level's picture is missing
    Sound* sound = nullptr;  // owned copy from LoadSound, handed back on destruction

    PickupLevelInfo() = default;
    explicit PickupLevelInfo(int32_t levelAmount) : amount(levelAmount) {}
    PickupLevelInfo(PickupLevelInfo&& other) noexcept;
    PickupLevelInfo& operator=(PickupLevelInfo&& other) noexcept;
    PickupLevelInfo(const PickupLevelInfo&) = delete;
    PickupLevelInfo& operator=(const PickupLevelInfo&) = delete;
    ~PickupLevelInfo();
};
