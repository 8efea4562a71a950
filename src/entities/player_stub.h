// Least player: what the game states and the renderer read of it.
#pragma once

#include <cstdint>

#include "core/input/typed_text_ring.h"

class Player {
public:
    TypedTextRing* typedText = new TypedTextRing();
    void* usedObject = nullptr;   // what the player touched last
    int32_t usedIndexA = -1;
    int32_t usedIndexB = -1;
    float zoom = 0.0f;            // percent of the field of view taken away

    ~Player() { delete typedText; }
    void DrawCurrentWeapon(bool) {}
};
