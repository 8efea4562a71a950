// The enemy's effect actions: an explosion of its own frames, bursts of particles with its own
// sprite images, and single particles with a custom image.
#include <SFML/System/Vector2.hpp>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "definitions/store/effect_frames.h"
#include "definitions/store/game_resources.h"
#include "entities/projectile/explosion.h"
#include "entities/effects/custom_particle_texture.h"
#include "entities/effects/spawn_effects.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_frame_actions.h"
#include "entities/enemy/step_toward.h"
#include "entities/factory/map_object_factory.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/texture/texture.h"
#include "script/evaluate_number.h"

namespace {

constexpr float kExplosionDistance = 2.0f;  // toward the player
constexpr std::size_t kBurstValues = 5;
constexpr std::size_t kVectorValues = 3;
constexpr std::size_t kCustomParticleParams = 6;

float Percent()
{
    return static_cast<float>(RandomPercent());
}

// The radius is a whole decimal number. A text without one, or beyond 32 bits, counts as 0 and
// says so the way every failed number of a frame does, instead of stopping the game.
int32_t DecimalRadius(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        Log("[Script/FSM Error] Failed to convert '" + EscapedForLog(text) + "' to a number\n");
        return 0;
    }
    return static_cast<int32_t>(value);
}

// The effect's cached frames; none (the built-in frames) when its first image did not load,
// since an explosion is sized and drawn from its first frame.
const std::vector<std::unique_ptr<Texture>>* UsableEffectFrames(const std::string& name)
{
    const auto found = gGameResources->effectFrames.find(name);
    if (found == gGameResources->effectFrames.end() || found->second.empty() || !found->second.front())
        return nullptr;
    return &found->second;
}

bool DrawingParticles()
{
    return gSettings && gSettings->drawparticles;
}

}  // namespace

void ExplosionAction(Enemy& enemy, EnemyAIController& ai, const FrameAction& action)
{
    if (!gGameResources)
        return;
    const std::string& name = action.Param(0);
    // Loaded even when the enemy has exploded, so that a later explosion of this name finds them.
    GetEffectFrames(name);
    if (ai.explosionDone)
        return;
    Map* map = RunningLevel();
    if (!map)
        return;
    const sf::Vector2f step = StepToward(enemy, RunningPlayer());
    Explosion* explosion = SpawnExplosion(*map, DecimalRadius(action.Param(1)), UsableEffectFrames(name),
                                          enemy.position.x + kExplosionDistance * step.x, 0.0f,
                                          enemy.position.z + kExplosionDistance * step.y);
    explosion->position.y = enemy.position.y + 0.5f * std::max(enemy.height, explosion->height);
    ai.explosionDone = true;
}

void ParticlesAction(Enemy& enemy, const FrameAction& action)
{
    if (!action.frame || action.frame->params.size() < 3) {
        Log("PARTICLES FSM action called without enough parameters!");
        return;
    }
    const std::vector<std::string> burst = FrameActionList(action.Param(1));
    const std::vector<std::string> direction = FrameActionList(action.Param(2));
    if (burst.size() != kBurstValues || direction.size() < kVectorValues) {
        Log("PARTICLES FSM action called with invalid parameters!");
        return;
    }
    const int32_t image = TextToInt(action.Param(0));
    int32_t count = TextToInt(burst[0]);
    const float lifetime = TextToFloat(burst[1]);
    const float side = TextToFloat(burst[2]);
    const float up = TextToFloat(burst[3]);
    const float forward = TextToFloat(burst[4]);
    const sf::Vector3f d(TextToFloat(direction[0]), TextToFloat(direction[1]), TextToFloat(direction[2]));
    // The ring holds "particlesnumber": more in one burst would only overwrite this burst's own.
    if (gSettings)
        count = std::min(count, std::max(gSettings->particlesnumber, 0));
    const sf::Vector3f w = Normalize(d);
    const auto* textures = enemy.spriteTextures;
    for (int32_t i = 0; i < count; ++i) {
        if (!DrawingParticles())
            continue;
        const sf::Vector3f p = LocalOffsetPoint(enemy, side, forward);
        const sf::Vector3f position(p.x, p.y + up, -p.z);
        const float speed = 24.0f + 0.24f * Percent();
        sf::Vector3f velocity(w.x * speed, w.y * std::fabs(d.y) + 0.64f * Percent() + 32.0f, w.z * speed);
        const float b = 0.0157075f * Percent() - 0.785375f;
        velocity = {velocity.x * std::cos(b) + velocity.z * std::sin(b), velocity.y,
                    velocity.z * std::cos(b) - velocity.x * std::sin(b)};
        if (!textures || image < 0 || static_cast<std::size_t>(image) >= textures->size())
            continue;
        const float scale = 0.25f + 0.0025f * Percent();
        const float life = 0.5f * lifetime + (lifetime - 0.5f * lifetime) * 0.01f * Percent();
        SpawnParticle((*textures)[static_cast<std::size_t>(image)].get(), position, velocity, life, 0.0f, 1.0f, scale,
                      false);
    }
}

void CustomParticleAction(Enemy& enemy, const FrameAction& action)
{
    // The reader pads a frame to three parameters only; a shorter one is a content fault.
    if (!action.frame || action.frame->params.size() < kCustomParticleParams) {
        Log("CUSTOMPARTICLE FSM action called without enough parameters!");
        return;
    }
    if (!DrawingParticles())
        return;
    const Texture* texture = CustomParticleTexture(SaturatingInt32(EvaluateNumber(&enemy.variables, action.Param(0))));
    if (!texture)
        return;
    const float lifetime = EvaluateNumber(&enemy.variables, action.Param(1));
    const float scale = EvaluateNumber(&enemy.variables, action.Param(4));
    const float factor = EvaluateNumber(&enemy.variables, action.Param(5));
    const std::vector<std::string> offsets = FrameActionList(action.Param(2));
    const std::vector<std::string> speeds = FrameActionList(action.Param(3));
    const float side = EvaluatedListValue(enemy, offsets, 0);
    const float up = EvaluatedListValue(enemy, offsets, 1);
    const float forward = EvaluatedListValue(enemy, offsets, 2);
    const sf::Vector3f velocity(EvaluatedListValue(enemy, speeds, 0), EvaluatedListValue(enemy, speeds, 1),
                                EvaluatedListValue(enemy, speeds, 2));
    const sf::Vector3f p = LocalOffsetPoint(enemy, side, forward);
    SpawnParticle(texture, {p.x, p.y + up, -p.z}, velocity, lifetime, 0.0f, factor, scale, false);
}
