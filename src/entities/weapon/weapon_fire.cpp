// One shot of the weapon: ammunition, flash and recoil, then every bullet as a ray through the
// collision world (holes and sparks on walls, damage and blood on enemies and decorations, the
// weapon's explosion at every hit) or as a projectile.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/camera_directions.h"
#include "entities/effects/bullet_hole.h"
#include "entities/effects/spawn_effects.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/map_object_factory.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/projectile/projectile.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "entities/weapon/weapon.h"
#include "entities/weapon/weapon_hit_effects.h"
#include "media/mesh/mesh.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kRayReach = 2048.0f;
constexpr float kMeleeReachBeyondRadius = 16.0f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kMostAccumulatedSpread = 10.0f;
constexpr float kRecoilLow = 0.6666667f;  // the kick is 2/3 to all of the recoil
constexpr float kProjectileLifePerRange = 5.0f;

// Callers multiply by 0.01 for a fraction or by 3.6 for an angle within a full turn.
float R()
{
    return static_cast<float>(RandomPercent());
}

// A missing controller or one of another type counts as standing.
bool Crouching(const Player& player)
{
    const auto* input = dynamic_cast<const PlayerInputController*>(player.GetController("PLAYERINPUT"));
    return input && input->crouch;
}

// -m to just under m in 100 steps.
float Deviation(float m, float factor)
{
    // With m = 4, a factor of 0.5 and a roll of 75 this is (-4 + 6) * 0.5 = 1 degree.
    return (-m + (m - -m) * 0.01f * R()) * factor;
}

// CastRay damages only these kinds; other owned objects stop the ray without a mark, sparks or
// blood.
bool Bleeds(const Entity& object)
{
    return object.kind == EntityKind::kEnemy || object.kind == EntityKind::kDecoration;
}

// A little off the surface so the mark does not fight with it.
sf::Vector3f MarkPoint(const CollisionRayHit& hit)
{
    const sf::Vector3f& n = hit.normal;
    // The hit is in the collision world's coordinates, where z runs opposite to the objects'
    // stored z, so z is negated here and the normal's z is subtracted below.
    sf::Vector3f p{hit.point.x, hit.point.y, -hit.point.z};
    if (n.y >= 0.0f)
        p.y += 0.048f + 0.0001f * R();
    else
        p.y -= 0.048f - 0.0001f * R();
    // On a flat floor or ceiling the shift along y is enough. Other surfaces also move out along
    // the normal's x and z, by 0.048 to just under 0.058, and the random part keeps overlapping
    // marks from sharing one plane.
    if (n.y != -1.0f && n.y != 1.0f) {
        const float g = 0.048f + 0.0001f * R();
        p.x += n.x * g;
        p.z = -hit.point.z - n.z * g;
    }
    return p;
}

// The angles lay the floor quad on the surface only when they are turned in the order Y, X, Z: the
// third stands it up, the first spins it within the wall and the second turns it to the wall's heading.
constexpr std::int32_t kSurfaceRotationOrder = 1;

void TurnToSurface(BulletHole& hole, const sf::Vector3f& n)
{
    if (!hole.quad)
        return;
    hole.quad->rotationOrder = kSurfaceRotationOrder;
    sf::Vector3f& angles = hole.quad->rotation;
    // The comparisons are exact, so only a perfectly level surface takes the first two cases and a
    // slope is handled like a wall. The random angle spins the mark so that repeated holes look
    // different.
    if (n.y == -1.0f) {
        angles = {180.0f, 3.6f * R(), 0.0f};
    } else if (n.y == 1.0f) {
        angles = {0.0f, 3.6f * R(), 0.0f};
    } else {
        const auto second = static_cast<float>(180.0 - AngleFromVector(n.x, n.z));
        angles = {3.6f * R(), second, 90.0f};
    }
}

}  // namespace

void Weapon::SpawnImpactSparks(const CollisionRayHit& hit, const sf::Vector3f& n, float maxDistance, float hitY)
{
    if (melee && Distance(position, hit.point) > maxDistance)
        return;
    SpawnImpactSparkParticles(hit.point, n, hitY);
}

void Weapon::SpawnBloodParticles(const Entity& target, const sf::Vector3f& targetPosition, const sf::Vector3f& hitPoint,
                                 float hitY, int32_t count)
{
    SpawnBloodDrops(position, target, targetPosition, hitPoint, hitY, count);
}

// Ammunition, flash and kick are settled once per shot, before the loop, so a shot of 8 bullets
// still costs one round. Then each bullet gets its own deviation and goes to LaunchProjectile or
// CastRay.
void Weapon::FireHitscan()
{
    if (!(ammo > 0 || melee || maxAmmo < 0))
        return;
    if (flashOnShot)
        flashTimer = kFlashSeconds;
    // ammo includes the magazine, so one shot lowers both counts: 50 with 10 loaded becomes 49
    // with 9. Melee and unlimited weapons change neither.
    if (!melee && maxAmmo >= 0)
        --ammo;
    // Sets only the target, not kickPitch itself. A recoil of 3 gives a target from 2 to just
    // under 3 degrees.
    if (gSettings && gSettings->weaponrecoil && gGameResources && gGameResources->gameInfo.recoilEnabled)
        kickPitchTarget = kRecoilLow * recoil + (recoil - kRecoilLow * recoil) * 0.01f * R();
    if (magazine > 0 && magazineSize > 0 && !melee && maxAmmo >= 0)
        --magazine;

    Player* player = RunningPlayer();
    const float length = range * kRayReach;
    // A melee ray is still cast over the full length; CastRay compares the distance of the hit
    // with reach. A player radius of 8 and a range of 1 give 24.
    const float reach = melee ? range * ((player ? player->radius : 0.0f) + kMeleeReachBeyondRadius) : length;
    // Crouching halves the deviation of every bullet.
    const float h = player && Crouching(*player) ? 0.5f : 1.0f;
    const bool aimWithKick = gSettings && gSettings->aimFollowsBob;

    for (int32_t bullet = 0; bullet < bullets; ++bullet) {
        const float pitch = rotation.x + (aimWithKick ? kickPitch : 0.0f);
        const float yaw = rotation.y * kDegreesToRadians + kQuarterTurnRadians;
        // Projectiles are aimed in the objects' form of z and rays in the collision world's, hence
        // the opposite signs.
        const float side = firesProjectiles ? std::sin(yaw) : -std::sin(yaw);
        // The horizontal part has length 1 before normalising, so the tangent is the matching
        // height: at a pitch of 45 degrees both are equal.
        const sf::Vector3f d = Normalize({std::cos(yaw), std::tan(pitch * kDegreesToRadians), side});

        float m = spread;
        // A weapon with one bullet starts tight and widens with each shot: a spread of 5 gives
        // 0.5, then 1.0, up to 10, unless the sum is lowered in between. With several bullets the
        // full spread counts from the first shot.
        if (bullets == 1) {
            spreadAccumulator = std::min(spreadAccumulator + spread * 0.1f, kMostAccumulatedSpread);
            m = spreadAccumulator;
        }
        const float e1 = Deviation(m, h), e2 = Deviation(m, h), e3 = Deviation(m, h);
        spreadAngles = {e1, e2};
        // Not normalised after the deviation, so the ray's true length can differ a little from
        // length.
        const sf::Vector3f aimed{d.x + std::tan(e1 * kDegreesToRadians), d.y + std::tan(e2 * kDegreesToRadians),
                                 d.z + std::tan(e3 * kDegreesToRadians)};
        if (firesProjectiles)
            LaunchProjectile(aimed);
        else
            CastRay(aimed, length, reach);
    }
}

void Weapon::CastRay(const sf::Vector3f& aimed, float length, float reach)
{
    CollisionWorld* world = RunningCollisionWorld();
    Map* level = RunningLevel();
    if (!world)
        return;
    CollisionRayHit hit;
    {
        // The inner block ends right after the cast, so the weapon's solid flag is back before the
        // hit is handled.
        const SolidCleared cleared(*this);
        hit = world->RayCast(position, position + aimed * length, 0.0f, 0, 1, 2, 3, false, -1, nullptr);
    }
    if (!hit.hit || !hit.shape)
        return;
    const bool inReach = !melee || Distance(position, hit.point) < reach;
    Entity* struck = hit.shape->owner;
    // A shape without an owner is treated as a wall: sparks on every hit within reach, but a hole
    // only where decalFlag allows it.
    if (!struck) {
        if (inReach) {
            const sf::Vector3f mark = MarkPoint(hit);
            if (hit.shape->decalFlag && gGameResources) {
                const Texture* texture =
                    melee ? gGameResources->meleeBulletHole.get() : gGameResources->bulletHole.get();
                if (BulletHole* hole = SpawnBulletHole(texture, mark))
                    TurnToSurface(*hole, hit.normal);
            }
            SpawnImpactSparks(hit, hit.normal, length, hit.point.y);
            if (melee)
                PlayObjectSound(missSound, {0.0f, 0.0f, 0.0f});
        }
    } else if (Bleeds(*struck) && struck->shootable && inReach && struck->health > 0) {
        // The cast decides who is hurt: an object that passes the test above but is not an Enemy
        // takes no damage and sheds no blood.
        if (auto* target = dynamic_cast<Enemy*>(struck)) {
            // The damage is shared among the bullets, with at least 1 each: 50 over 8 gives 6, and
            // 3 over 8 gives 1. bullets cannot be 0 here, since the loop that calls this would not
            // have run.
            const int32_t each =
                SaturatingInt32(std::max(static_cast<float>(damage) / static_cast<float>(bullets), 1.0f));
            target->TakeDamage(each, damageSpread == -1, damageSpread);
            // z is negated to match hit.point, which is in the collision world's form.
            const sf::Vector3f at{target->position.x, target->position.y, -target->position.z};
            // About a third of the weapon's whole damage in drops, at least 4: damage 60 gives 19,
            // damage 10 gives 4.
            SpawnBloodParticles(*target, at, hit.point, hit.point.y,
                                SaturatingInt32(std::max(static_cast<float>(damage) * 0.32f, 4.0f)));
        }
    }
    // Outside the branches above, so a wall and an object both set it off; z goes back to the
    // objects' form.
    if (explosion > 0.0f && level)
        SpawnExplosion(*level, SaturatingInt32(explosion), nullptr, hit.point.x, hit.point.y, -hit.point.z);
}

void Weapon::LaunchProjectile(const sf::Vector3f& aimed)
{
    Map* level = RunningLevel();
    Player* player = RunningPlayer();
    if (!level || !player)
        return;
    auto shot = std::make_unique<Projectile>(projectileTextures[0], projectileSize, projectileSpeed,
                                             static_cast<float>(damage));
    // The constructor was given texture 0, so the copy starts at 1.
    for (std::size_t i = 1; i < 4; ++i)
        shot->frames[i] = projectileTextures[i];
    // The aim (entity form) plus the stored forward vector, whose x points the other way: twice the
    // aim. Not normalised: the shot's speed follows the sum, as it always has.
    const sf::Vector3f f = CameraForward();
    shot->direction = {aimed.x - f.x, aimed.y + f.y, aimed.z + f.z};
    // Starts at the player's place on the ground plane but at the weapon's height, with the
    // player's z negated into the objects' form.
    shot->position = {player->position.x, position.y, -player->position.z};
    shot->impactSound = projectileSound;
    shot->explosionRadius = explosion;
    // A range of 1.5 gives a lifetime of 7.5.
    shot->lifetime = range * kProjectileLifePerRange;
    shot->spread = static_cast<float>(damageSpread);
    shot->owner = player;
    shot->weaponIndex = player->currentWeapon;
    shot->shooterDefinition = player->definitionIndex;
    if (!definition || definition->unlitProjectile)
        shot->quad->lit = false;
    // The level's list takes over ownership, so shot must not be used after this.
    level->projectiles.push_back(std::move(shot));
}
