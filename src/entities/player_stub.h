// Least player: what the level record, the game states and the renderer read of it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/input/typed_text_ring.h"
#include "entities/entity_stub.h"

class Player : public Entity {
public:
    // Kind 8, health 100, the sizes and speed of "Player.dat" and the settings' eye height.
    Player();

    float standHeight = 0.0f;  // the height it returns to after crouching
    float moveSpeed = 0.0f;
    float jumpSpeed = 256.0f;
    float useReach = 0.0f;  // reach of the use key beyond the radius

    std::unique_ptr<TypedTextRing> typedText = std::make_unique<TypedTextRing>();
    void* usedObject = nullptr;  // what the player touched last
    int32_t usedIndexA = -1;
    int32_t usedIndexB = -1;
    float zoom = 0.0f;  // percent of the field of view taken away

    void DrawCurrentWeapon(bool) {}
};
