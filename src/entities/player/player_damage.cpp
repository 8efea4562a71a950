/*
 * Turns a hit into lost armour and health, then starts the hurt sound and the flash.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/player/player_sounds.h"

namespace {

constexpr float kDamageFlashSeconds = 0.125f;

// 75 % to 124.x % of the amount in 100 steps, truncated.
int32_t Randomised(int32_t amount)
{
    // An amount of 20 spans 15 to 25, so a roll of 50 gives 20.
    const auto low = static_cast<float>(amount * 0.75);
    const auto high = static_cast<float>(amount * 1.25);
    const double rolled = RandomPercent() * (static_cast<double>(high) - low) * 0.01 + low;
    return static_cast<int32_t>(std::clamp<double>(std::trunc(rolled), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

}  // namespace

void Player::TakeDamage(int32_t amount, bool randomise)
{
    if (amount == 0 || (gSettings && gSettings->godMode) || health <= 0)
        return;
    if (randomise)
        amount = Randomised(amount);
    // Armour 30 and a hit of 50 leave -20: health 100 drops to 80 and armour ends at 0. A hit of
    // 10 leaves armour 20 and health untouched. The 64-bit difference cannot overflow.
    const int64_t left = static_cast<int64_t>(std::max(armour, 0)) - amount;
    armour = ClampedInt32(left);
    if (left < 0) {
        health = ClampedInt32(health + left);
        armour = 0;
    }
    PlayPlayerSound(LevelPlayerSound::Hurt, hurtSound);
    damageFlash = kDamageFlashSeconds;
}
