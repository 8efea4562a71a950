#include <cmath>
#include <cstdint>

#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "entities/decoration/decoration.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/object_sound.h"
#include "entities/running_level.h"
#include "world/map.h"

namespace {

constexpr float kDamageWindow = 0.01f;      // seconds in which hits add up in lastDamage
constexpr float kDamageSoundPause = 0.25f;  // seconds between two damage sounds

}  // namespace

void Decoration::Break(int32_t amount)
{
    const float low = 0.75f * static_cast<float>(amount);
    const float high = 1.25f * static_cast<float>(amount);
    const int32_t dealt = SaturatingInt32(low + static_cast<float>(RandomPercent()) * (high - low) * 0.01f);
    health = ClampedInt32(static_cast<int64_t>(health) - dealt);
    lastDamage = lastDamageTimer > 0.0f ? ClampedInt32(static_cast<int64_t>(lastDamage) + dealt) : dealt;
    lastDamageTimer = kDamageWindow;

    if (health <= 0) {
        RecordDestroyed();
        PlayObjectSound(breakSound, position);
        return;
    }
    // The AI's clock spaces the sounds; without an AI there is no clock to wait for.
    if (ai && ai->hurtSoundTimer > 0.0f)
        return;
    PlayObjectSound(damageSound, position);
    if (ai) {
        ai->soundStarted = true;
        ai->hurtSoundTimer = kDamageSoundPause;
    }
}
