#pragma once
// A flying sprite shot by an enemy or a projectile weapon. It moves in whole 1/60 s steps, so its
// hit tests come out the same at any frame rate; it hurts its target (the player) or the first
// shape in its way, may leave an explosion there, shows up to three impact frames and is then
// removed for the level to delete.
#include <SFML/System/Vector3.hpp>

#include <array>
#include <cstdint>
#include <memory>

#include "entities/entity.h"

namespace sf {
class Texture;
}
class Mesh;

class Projectile : public Entity {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // texture: frame 0, which sizes the sprite (0.4 units a pixel); null makes a 0 x 0 sprite, so
    // the projectile ends at its first step. size: its negation is the radius of the ray casts.
    Projectile(const sf::Texture* texture, float size, float speed, float damage);
    ~Projectile() override;

    void Update(float dt) override;
    // Faces the camera; nothing once removed, nor while a shot of the player's flies near the eye.
    void Draw() override;

    std::unique_ptr<Mesh> quad;
    std::array<const sf::Texture*, 4> frames{};  // 0 in flight, 1 to 3 the impact; null when absent
    float speed = 0.0f;                          // units per second
    float damage = 0.0f;
    float spread = 0.0f;  // handed to the enemy's damage; -1 asks it to randomise
    float lifetime = 5.0f;
    sf::Vector3f direction;    // entity form
    Entity* target = nullptr;  // the player for an enemy's shot; null for the player's own
    float impact = 0.0f;       // 0 in flight; from 1 on the impact frame clock
    Sound* impactSound = nullptr;
    float explosionRadius = 0.0f;  // above 0: a blast is left at the hit
    // The shooter, whose shapes are no hits. Only compared, never read: it may be gone already.
    const Entity* owner = nullptr;
    int32_t weaponIndex = -1;     // the player's weapon in hand when it was fired
    int32_t shooterMapCode = -1;  // the enemy that fired it
    // Who fired it, kept by value for saved games since the owner may be gone: the player is id 0.
    uint64_t shooterId = 0;
    int32_t shooterDefinition = -1;
    float stepTime = 0.0f;        // not yet used up by whole steps

private:
    bool NearTheEye() const;
    // Hits the target when it passes through its shape; true when it did.
    bool HitTarget(const sf::Vector3f& from, float moved);
    void HitShapes(const sf::Vector3f& from);
};
