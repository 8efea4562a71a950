// One frame of the running level, in a fixed order: the player moves before the other objects,
// the camera follows after all of them, removals happen before the remaining objects update.
#include <algorithm>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_engine.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/erase_level_object.h"
#include "world/map.h"

namespace {

// Shared by all levels: finished sounds are reaped about once a second.
float SoundReapTimer = 0.0f;

void FollowTimeScale()
{
    if (!SoundReady || !gSettings)
        return;
    const float timeScale = gSettings->timeScale;
    SetOwnedSoundsPitch(timeScale);
    if (timeScale <= 0.0f)
        return;
    for (GameState* state : {static_cast<GameState*>(VNState), static_cast<GameState*>(WorldState)})
        if (state && state->music.Exists())
            state->music.SetPitch(timeScale);
}

void UpdateSequence(Map& map, float dt)
{
    if (!map.sequence.running || map.sequence.finished) {
        map.player->inCutscene = map.player->inCutsceneDefault;
        if (gRenderer)
            gRenderer->mouseLookSuspended = 0;
        return;
    }
    map.sequence.Advance(dt);
    if (gRenderer && gRenderer->sequenceCamera) {
        map.player->inCutscene = true;
        gRenderer->mouseLookSuspended = 1;
        map.inputBlockTimer = map.sequenceBlocksInput ? 0.1f : 0.0f;
    }
}

// A cell trigger that fired since the last update fires once, unless its scene kept it.
void SettleFiredTrigger(Map& map)
{
    const bool keep = VNState && VNState->keepTrigger;
    const auto fired = static_cast<std::size_t>(map.firedTriggerIndex);
    if (map.firedTriggerIndex != -1 && !keep && fired < map.cellTriggers.size()) {
        map.firedCellTriggers.push_back(map.cellTriggers[fired]);
        map.cellTriggers.erase(map.cellTriggers.begin() + static_cast<std::ptrdiff_t>(fired));
    }
    if (VNState)
        VNState->keepTrigger = false;
    map.firedTriggerIndex = -1;
}

void UpdateObjects(Map& map, float dt)
{
    map.player->Update(dt);

    auto& entities = map.entities;
    for (std::size_t i = entities.size(); i-- > 0;)
        if (entities[i]->removed)
            EraseLevelObject(map, entities, i);
    // Deepest along the view first, as last frame's culling measured them.
    std::sort(entities.begin(), entities.end(),
              [](const auto& a, const auto& b) { return a->viewDepth > b->viewDepth; });
    // By position, with the length read again each round: an update may add objects (a spawned
    // enemy), which may move the list's storage; they join the end of the list and update in this
    // same frame.
    for (std::size_t i = 0; i < entities.size(); ++i)
        entities[i]->Update(dt);

    for (std::size_t i = map.pickups.size(); i-- > 0;) {
        map.pickups[i]->Update(dt);
        if (map.pickups[i]->taken)
            EraseLevelObject(map, map.pickups, i);
    }
    for (std::size_t i = map.doors.size(); i-- > 0;)
        map.doors[i]->Update(dt);
    for (std::size_t i = map.projectiles.size(); i-- > 0;) {
        if (map.projectiles[i]->removed)
            EraseLevelObject(map, map.projectiles, i);
        else
            map.projectiles[i]->Update(dt);
    }
    for (auto* ring : {&map.particles, &map.particlesSecond})
        for (const std::unique_ptr<Particle>& particle : *ring)
            if (!particle->dead)
                particle->Update(dt);
    for (std::size_t i = map.explosions.size(); i-- > 0;) {
        if (map.explosions[i]->removed)
            EraseLevelObject(map, map.explosions, i);
        else
            map.explosions[i]->Update(dt);
    }
    for (const std::unique_ptr<Blood>& decal : map.bloodDecals)
        if (!decal->hidden)
            decal->Update(dt);
    for (const std::unique_ptr<BulletHole>& decal : map.bulletHoles)
        if (!decal->hidden)
            decal->Update(dt);
}

void FollowCameraWithListener()
{
    if (!SoundReady || !EffectsEngine || !gRenderer)
        return;
    const Vector3& eye = gRenderer->cameraPosition;
    const Vector3& forward = gRenderer->forward;
    EffectsEngine->SetListenerPosition(eye[0], eye[1], eye[2]);
    EffectsEngine->SetListenerDirection(-forward[0], -forward[1], -forward[2]);
}

void UpdateTileAnimations(float dt)
{
    if (!gGameResources)
        return;
    for (const std::unique_ptr<Mesh>& mesh : gGameResources->tileMeshes) {
        if (!mesh || mesh->animationFrames.size() < 2)
            continue;
        mesh->animationTime += dt * mesh->animationSpeed;
        // From 0 again, so that every frame of the list is shown in every round.
        if (mesh->animationTime >= static_cast<float>(mesh->animationFrames.size()))
            mesh->animationTime = 0.0f;
    }
}

void UpdateTimers(Map& map, float dt)
{
    if (map.statusTime > 0.0f) {
        map.statusTime -= dt;
        if (map.statusTime <= 0.0f) {
            map.statusTime = 0.0f;
            map.statusText.clear();
        }
    }
    UpdateTileAnimations(dt);
    const float foregroundSpeed = gGameResources ? gGameResources->hud.foregroundSpeed : 0.0f;
    map.foregroundFrame += dt * foregroundSpeed;
    if (map.foregroundFrame >= 3.99f)
        map.foregroundFrame = 0.0f;
}

}  // namespace

void Map::Update(float dt)
{
    FollowTimeScale();
    UpdateSequence(*this, dt);
    if (gScriptEngine) {
        const uint64_t loadsBefore = gScriptEngine->gamesLoaded;
        gScriptEngine->UpdateBindings();
        // A script it ran loaded a game: this level is gone, and this update was the one to skip.
        if (gScriptEngine->gamesLoaded != loadsBefore) {
            gScriptEngine->skipLevelUpdate = false;
            return;
        }
    }
    if (inputBlockTimer > 0.0f)
        inputBlockTimer -= dt;
    // The frame right after a saved game was loaded: the restored objects wait one frame.
    if (gScriptEngine && gScriptEngine->skipLevelUpdate) {
        gScriptEngine->skipLevelUpdate = false;
        return;
    }
    SettleFiredTrigger(*this);
    UpdateObjects(*this, dt);
    player->UpdateCamera(dt);
    FollowCameraWithListener();
    SoundReapTimer += dt;
    if (SoundReapTimer > 1.0f) {
        UpdateSounds();
        SoundReapTimer = 0.0f;
    }
    visibilityTimer -= dt;
    if (!loaded) {
        if (gSettings)
            gSettings->aiEnabled = aiAtLoad;
        loaded = true;
    }
    UpdateTimers(*this, dt);
}
