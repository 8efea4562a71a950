#pragma once
// A one-shot blast left by a dying enemy, a projectile or an explosive weapon: six images at 12 a
// second, during whose first update it hurts, once, the player and every enemy within its radius
// (less with distance; shootable decorations take it all) and sounds; it is removed on reaching
// "DEAD". It keeps the enemy body for its sprite and fields, but none of the enemy's conduct.
#include <memory>
#include <vector>

#include "entities/enemy/enemy.h"
#include "media/texture/texture.h"

class Explosion : public Enemy {
public:
    using FrameList = std::vector<std::unique_ptr<Texture>>;

    static constexpr int32_t kDamage = 80;
    static constexpr float kRadius = 196.0f;

    // The built-in frames: `firstFrame` sizes the sprite (null: the enemy's default size).
    explicit Explosion(const sf::Texture* firstFrame = nullptr);
    // Frames of its own (not owned), whose first texture sizes the sprite; an empty list means the
    // built-in frames.
    explicit Explosion(const FrameList& frames);

    // Frames and the blast; no enemy controller runs.
    void Update(float dt) override;
    // The model, or the sprite facing the camera; nothing in "DEAD".
    void Draw() override;

    bool done = false;                        // the blast has been dealt
    const FrameList* customFrames = nullptr;  // null: the built-in explosion frames of the asset store

private:
    void Setup();
    void Blast();
    const sf::Texture* ShownTexture() const;
};
