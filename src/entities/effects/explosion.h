#pragma once
// A one-shot blast left by a dying enemy, a projectile or an explosive weapon. For now it is an
// enemy body with its radius and position in the level's explosion list; its animation, damage
// and sound come with the blast itself.
#include <memory>
#include <vector>

#include "entities/enemy/enemy.h"
#include "media/texture/texture.h"

class Explosion : public Enemy {
public:
    // The built-in frames: `firstFrame` sizes the sprite (null: the default size).
    explicit Explosion(const sf::Texture* firstFrame = nullptr) : Enemy(firstFrame, kSpriteScale) {}
    // A list of frames of its own (not owned); its first texture sizes the sprite.
    explicit Explosion(const std::vector<std::unique_ptr<Texture>>& frames)
        : Enemy(frames.empty() ? nullptr : frames.front().get(), kSpriteScale), customFrames(&frames)
    {
    }

    // Null: the built-in explosion frames of the asset store.
    const std::vector<std::unique_ptr<Texture>>* customFrames = nullptr;

private:
    static constexpr float kSpriteScale = 2.0f;
};
