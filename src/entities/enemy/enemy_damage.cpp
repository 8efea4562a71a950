/*
 * Applies damage to an enemy and carries out what follows from it. TakeDamage rolls the amount and
 * lowers health, then either ends in DEATH with a slide or goes on to hurt state, pushback, blood
 * and sound. The weapon the running player holds at that moment, not the cause of the damage,
 * decides the melee sound and the strength of the push. RecordDestroyed runs on the death path,
 * before the state changes.
 */
#include <cmath>
#include <cstdint>

#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_blood.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "world/map.h"

namespace {

constexpr float kDamageWindow = 0.01f;  // seconds in which hits add up in lastDamage
constexpr float kHurtSoundPause = 0.2f;

// low + (high - low) x r / 100 for a fresh r, truncated.
int32_t RollBetween(float low, float high)
{
    return SaturatingInt32(low + (high - low) * 0.01f * static_cast<float>(RandomPercent()));
}

// Randomising wins over a spread, and with neither the amount stays exact. An amount of 40
// randomised runs from 30 at r = 0 to 50 at r = 100; with a spread of 5 it runs from 35 to 45.
int32_t RolledDamage(int32_t amount, bool randomise, int32_t spread)
{
    if (randomise)
        return RollBetween(static_cast<float>(amount) * 0.75f, static_cast<float>(amount) * 1.25f);
    if (spread > 0)
        return RollBetween(static_cast<float>(static_cast<int64_t>(amount) - spread),
                           static_cast<float>(static_cast<int64_t>(amount) + spread));
    return amount;
}

void PlayMeleeHit(const Weapon& weapon, const sf::Vector3f& at)
{
    if (weapon.melee && gGameResources)
        PlayObjectSound(gGameResources->playerMeleeHitSound, at);
}

}  // namespace

void Enemy::RecordDestroyed()
{
    if (Map* map = RunningLevel())
        map->destroyedObjects.push_back(
            {SaturatingInt32(position.x), SaturatingInt32(position.y), SaturatingInt32(position.z), mapCode, {}});
    // World z is negated to get the row, and floor keeps negative positions out of cell 0: x = -10
    // gives -1, z = -130 gives 2.
    cellX = SaturatingInt32(std::floor(position.x / 64.0f));
    cellZ = SaturatingInt32(std::floor(-position.z / 64.0f));
}

void Enemy::TakeDamage(int32_t amount, bool randomise, int32_t spread)
{
    // Further hits on a dead enemy stop here, so the death record, sound and slide are not started
    // again.
    if (health <= 0)
        return;
    const int32_t dealt = RolledDamage(amount, randomise, spread);
    health = ClampedInt32(static_cast<int64_t>(health) - dealt);
    // Hits of 8 and 7 inside the window read as 15; a later hit replaces the sum. Each hit
    // restarts the window.
    lastDamage = lastDamageTimer > 0.0f ? ClampedInt32(static_cast<int64_t>(lastDamage) + dealt) : dealt;
    lastDamageTimer = kDamageWindow;

    const Player* player = RunningPlayer();
    const Weapon* weapon = WeaponInHand(player);
    if (health <= 0) {
        RecordDestroyed();
        if (weapon)
            PlayMeleeHit(*weapon, position);
        PlayObjectSound(deathSound, position);
        if (ai)
            ai->soundStarted = true;
        // The body slides away with the force of the weapon in hand, slowing to a stop.
        if (weapon) {
            const auto force = static_cast<float>(weapon->damage);
            knockbackForce = force;
            if (movement) {
                movement->speed = force;
                movement->deceleration = std::fabs(force);
                movement->enabled = true;
                movement->away = true;
            }
        }
        ChangeState("DEATH");
        return;
    }

    if (weapon) {
        PlayMeleeHit(*weapon, position);
        ChangeState("HURT");
        if (movement) {
            // Uses the weapon's damage, not the rolled amount. A walk of 30 hit by a weapon of 20
            // becomes -10, so the enemy retreats at 10; a weapon of 10 only slows it to 10.
            movement->speed -= static_cast<float>(2 * static_cast<int64_t>(weapon->damage));
            // A hit harder than the walk pushes the enemy back from the player.
            if (movement->speed < 0.0f && health > 0) {
                movement->SetDestination(player->position.x, player->position.y, player->position.z);
                movement->speed = std::fabs(movement->speed);
                movement->away = true;
            }
        }
    }
    LeaveBloodSplats(*this);
    // The flag and the pause both hold the sound back, so rapid hits do not stack it.
    if (ai && !ai->soundStarted && ai->hurtSoundTimer <= 0.0f) {
        PlayObjectSound(hurtSound, position);
        ai->soundStarted = true;
        ai->hurtSoundTimer = kHurtSoundPause;
    }
    if (ai)
        ai->alerted = true;
}
