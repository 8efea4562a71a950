/*
 * Runs a short-lived blast on the enemy's body and sprite. Both constructors end in Setup, which
 * replaces the states and centres the quad. Update advances the animation, deals the damage once,
 * guarded by the done flag, and marks the object removed when the state becomes "DEAD". Draw picks
 * the image from the animation's counter and shows it on the quad, unless a model takes its place.
 */
#include "entities/projectile/explosion.h"

#include <algorithm>
#include <cmath>

#include "core/math/saturating_int.h"
#include "definitions/store/game_resources.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

namespace {

constexpr float kSpriteScale = 2.0f;

const sf::Texture* FirstOf(const Explosion::FrameList& frames)
{
    return frames.empty() ? nullptr : frames.front().get();
}

const Explosion::FrameList* BuiltInFrames()
{
    return gGameResources ? &gGameResources->explosionFrames : nullptr;
}

// D at the centre falling to 0 at r.
int32_t FallenOff(float damage, float radius, float distance)
{
    // With damage 80 and radius 196, a distance of 98 gives 40. Blast calls this only for
    // distances below the radius, so the result does not turn negative.
    return SaturatingInt32(damage - damage / radius * distance);
}

}  // namespace

Explosion::Explosion(const sf::Texture* firstFrame) : Enemy(firstFrame, kSpriteScale)
{
    Setup();
}

Explosion::Explosion(const FrameList& frames) : Enemy(FirstOf(frames), kSpriteScale)
{
    // Only the address is kept, so the list must outlive the explosion. For an empty list the
    // pointer stays null and ShownTexture turns to the store's frames.
    if (!frames.empty())
        customFrames = &frames;
    Setup();
}

void Explosion::Setup()
{
    ReplaceStates({});
    AddStateRange(0, 5, 12, true, "IDLE", "DEAD");
    AddStateRange(5, 5, 6, true, "DEAD", "");
    SetState("IDLE", false, false);
    damage = kDamage;
    radius = kRadius;
    alwaysVisible = true;
    // The blast is centred on its position, not standing on it.
    float lowest = 0.0f, highest = 0.0f;
    for (const sf::Vector3f& corner : spriteQuad->positions) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    // Corners from 0 to 64 have their middle at 32 and end up from -32 to 32.
    const float middle = 0.5f * (lowest + highest);
    for (sf::Vector3f& corner : spriteQuad->positions)
        corner.y -= middle;
}

void Explosion::Update(float dt)
{
    if (!currentState)
        return;
    Entity::Update(dt);
    // Checked again because the update above may have moved on to another state or left none.
    if (currentState && currentState->name == "DEAD") {
        removed = true;
        return;
    }
    if (!done)
        Blast();
}

void Explosion::Blast()
{
    const auto hurt = static_cast<float>(damage);
    if (Player* player = RunningPlayer()) {
        // The player's z has the opposite sign to that of the level's objects, so it is flipped
        // before measuring.
        const sf::Vector3f at{player->position.x, player->position.y, -player->position.z};
        const float d = Distance(position, at);
        if (d < radius)
            player->TakeDamage(FallenOff(hurt, radius, d), true);
    }
    if (Map* level = RunningLevel()) {
        // By position over the objects there are now: nothing here adds any, but a damage hook might.
        const std::size_t count = level->entities.size();
        for (std::size_t i = 0; i < count && i < level->entities.size(); ++i) {
            Entity& object = *level->entities[i];
            const float d = Distance(position, object.position);
            // Written as a negation so that a distance that is not a number is skipped too.
            if (!(d < radius))
                continue;
            auto* body = dynamic_cast<Enemy*>(&object);
            if (!body)
                continue;
            // An enemy halfway out takes half the damage, while a shootable decoration takes the
            // full amount anywhere inside the radius.
            if (object.kind == EntityKind::kEnemy)
                body->TakeDamage(FallenOff(hurt, radius, d), true, 0);
            else if (object.kind == EntityKind::kDecoration && object.shootable)
                body->TakeDamage(damage, true, 0);
        }
    }
    done = true;
    PlayObjectSound(gGameResources ? gGameResources->explosionSound : nullptr, position);
}

const sf::Texture* Explosion::ShownTexture() const
{
    const FrameList* frames = customFrames ? customFrames : BuiltInFrames();
    if (!frames || frames->empty())
        return nullptr;
    // An image number outside the list, or one whose entry is null, falls back to the first frame.
    if (previousImage >= 0 && static_cast<std::size_t>(previousImage) < frames->size()
        && (*frames)[static_cast<std::size_t>(previousImage)])
        return (*frames)[static_cast<std::size_t>(previousImage)].get();
    return frames->front().get();
}

void Explosion::Draw()
{
    if (!currentState || currentState->name == "DEAD")
        return;
    if (model) {
        // Models are drawn with z negated, unlike the sprite below, which takes the position as it
        // is.
        model->position = {position.x, position.y, -position.z};
        model->rotation = rotation;
        model->offset = modelOffset;
        model->DrawFrame(previousImage, image, frameTimer);
        return;
    }
    if (!spriteQuad)
        return;
    spriteQuad->texture = ShownTexture();
    spriteQuad->position = position;
    if (gRenderer) {
        spriteQuad->rotation.y = gRenderer->yaw;
        spriteQuad->rotation.x = gRenderer->pitch;
    }
    DrawEntitySprite(*spriteQuad);
}
