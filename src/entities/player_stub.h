// Least player: what the game states and the renderer read of it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/input/typed_text_ring.h"

class Player {
public:
    std::unique_ptr<TypedTextRing> typedText = std::make_unique<TypedTextRing>();
    void* usedObject = nullptr;  // what the player touched last
    int32_t usedIndexA = -1;
    int32_t usedIndexB = -1;
    float zoom = 0.0f;  // percent of the field of view taken away

    void DrawCurrentWeapon(bool) {}
};
