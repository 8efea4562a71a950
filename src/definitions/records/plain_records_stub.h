#pragma once
// Least interface the asset store needs of the pickup and custom tile records until they land.
#include <cstdint>
#include <memory>
#include <string>

#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"

class Mesh;

struct PickupLevelInfo {
    int32_t amount = 0;
    Texture sprite;
    Sound* sound = nullptr;
};

struct CustomTile {
    std::unique_ptr<Mesh> mesh;
    std::string name;
    CustomTile();
    CustomTile(CustomTile&&) noexcept;
    CustomTile& operator=(CustomTile&&) noexcept;
    ~CustomTile();
};
