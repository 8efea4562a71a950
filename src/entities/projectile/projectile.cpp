#include "entities/projectile/projectile.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

#include "core/math/saturating_int.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/map_object_factory.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/weapon/weapon_hit_effects.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kPixelUnits = 0.4f;
constexpr float kImpactFramesPerSecond = 20.0f;
constexpr float kBackOff = 4.0f;  // the impact shows this far before the surface hit
// Nearer the eye than this many of its widths, a sprite would span more than an eighth of a radian.
constexpr float kNearestInWidths = 8.0f;

sf::Vector2u TextureSize(const sf::Texture* texture)
{
    return texture ? texture->getSize() : sf::Vector2u{};
}

// Collision form and entity form differ in the sign of z.
sf::Vector3f Flipped(const sf::Vector3f& p)
{
    return {p.x, p.y, -p.z};
}

// Where a player's shot throws the blood back toward: the weapon in hand, or, with the hand empty,
// the player's eye, where the weapon would be.
sf::Vector3f ShooterPoint(const Player& player)
{
    if (const Weapon* weapon = WeaponInHand(&player))
        return weapon->position;
    return {player.position.x, gRenderer ? gRenderer->cameraPosition[1] : player.position.y, player.position.z};
}

}  // namespace

Projectile::Projectile(const sf::Texture* texture, float size, float speed, float damage) : speed(speed), damage(damage)
{
    const sf::Vector2u pixels = TextureSize(texture);
    quad = GenerateSpriteQuad(static_cast<float>(pixels.x) * kPixelUnits, static_cast<float>(pixels.y) * kPixelUnits,
                              false);
    quad->texture = texture;
    frames[0] = texture;
    radius = -size;
    removed = false;
}

Projectile::~Projectile() = default;

void Projectile::Update(float dt)
{
    stepTime += dt;
    if (stepTime < kStep)
        return;
    float t = 0.0f;
    while (stepTime > kStep) {
        stepTime -= kStep;
        t += kStep;
    }

    const auto frame = static_cast<std::size_t>(std::max(impact, 0.0f));
    const sf::Texture* shown = impact < 4.0f ? frames[std::min<std::size_t>(frame, 3)] : nullptr;
    const sf::Vector2u size = TextureSize(shown);
    if (!shown || (size.x == 0 && size.y == 0)) {
        removed = true;
        return;
    }
    quad->texture = shown;

    if (impact > 0.0f) {
        impact += t * kImpactFramesPerSecond;
        return;
    }

    const sf::Vector3f from = position;
    position += direction * (speed * t);
    if (target && HitTarget(from, t * speed))
        return;

    lifetime -= t;
    if (lifetime <= 0.0f)
        removed = true;
    if (radius != 0.0f)
        HitShapes(from);
}

bool Projectile::HitTarget(const sf::Vector3f& from, float moved)
{
    const sf::Vector3f& at = target->position;
    const float dx = position.x - at.x;
    const float dz = position.z + at.z;  // the target keeps z growing with the map row
    if (std::sqrt(dx * dx + dz * dz) > moved + 1.5f * target->radius)
        return false;
    if (!(position.y > at.y && position.y < at.y + target->height) || !target->shape)
        return false;
    const sf::Vector3f end = Flipped(position);
    if (target->shape->SegmentTest(Flipped(from), end, 0.0f).point == end)
        return false;
    target->TakeDamage(SaturatingInt32(damage), false);
    impact += 1.0f;
    PlayObjectSound(impactSound, position);
    return true;
}

void Projectile::HitShapes(const sf::Vector3f& from)
{
    CollisionWorld* world = RunningCollisionWorld();
    if (!world)
        return;
    const CollisionRayHit hit =
        world->RayCast(Flipped(from), Flipped(position), radius, 0, 1, 2, 3, false, -1, nullptr);
    if (!hit.hit || !hit.shape)
        return;
    Entity* struck = hit.shape->owner;
    if (!struck || struck != owner) {
        impact += 1.0f;
        PlayObjectSound(impactSound, position);
        position = Flipped(hit.point) - direction * kBackOff;
        Map* level = RunningLevel();
        if (explosionRadius > 0.0f && level)
            SpawnExplosion(*level, SaturatingInt32(explosionRadius), nullptr, position.x, position.y, position.z);
        quad->position = position;
    }
    if (!struck || struck == owner || target || struck->health <= 0 || !struck->solid)
        return;
    auto* enemy = dynamic_cast<Enemy*>(struck);
    if (!enemy || (struck->kind != EntityKind::kEnemy && struck->kind != EntityKind::kDecoration))
        return;
    if (enemy->shootable)
        enemy->TakeDamage(SaturatingInt32(damage), spread == -1.0f, SaturatingInt32(spread));
    if (const Player* player = RunningPlayer())
        SpawnBloodDrops(ShooterPoint(*player), *enemy, Flipped(enemy->position), hit.point, hit.point.y,
                        SaturatingInt32(std::max(damage * 0.32f, 4.0f)));
}

// The player's own shot starts at the eye. There its sprite, standing on the line of fire and facing
// the camera, would stretch across the view above the crosshair (the demo's bolt, 16 units out,
// is a band a seventh of the window wide): it shows once it is far enough out to be seen as a shot.
// Its hit shows wherever it is: a shot at a wall close by flashes there.
bool Projectile::NearTheEye() const
{
    if (target || impact > 0.0f || !gRenderer)
        return false;
    const Vector3& eye = gRenderer->cameraPosition;
    const sf::Vector3f fromEye{position.x - eye[0], position.y - eye[1], -position.z - eye[2]};
    const sf::Vector2u pixels = TextureSize(frames[0]);
    const float size = static_cast<float>(std::max(pixels.x, pixels.y)) * kPixelUnits * kNearestInWidths;
    return fromEye.x * fromEye.x + fromEye.y * fromEye.y + fromEye.z * fromEye.z < size * size;
}

void Projectile::Draw()
{
    if (removed || NearTheEye())
        return;
    quad->position = position;
    if (gRenderer) {
        quad->rotation.y = gRenderer->yaw;
        quad->rotation.x = gRenderer->pitch;
    }
    DrawEntitySprite(*quad);
}
