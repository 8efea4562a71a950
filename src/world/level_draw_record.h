// A record of what the level drawing did, in order: the passes it ran and the objects it drew in
// each. Tests install a list to see the pass order; while none is installed nothing is recorded
// and the drawing pays one pointer test per entry.
#pragma once

#include <cstdint>
#include <vector>

enum class LevelDrawStep : uint8_t {
    Sky,
    OpaqueChunk,  // object: the chunk
    Door,         // object: the door
    TowelShadows,
    FlatShadows,
    ShadowImage,  // object: the shadow controller handed a render target
    Model,        // object: the entity
    BlobShadows,
    SecondPassChunk,  // object: the chunk
    AlphaObject,      // object: the entity
    OcclusionQueries,
    DecalLights,  // the lights were chosen again for the decal that follows
    Decal,        // object: the decal
    Particle,     // object: the particle
    Colliders,
    PlayerShadow,
    PlayerView,    // Player::Draw
    WeaponSprite,  // Player::DrawCurrentWeapon
    PlayerPostDraw,
};

struct LevelDrawEntry {
    LevelDrawStep step;
    const void* object = nullptr;
};

// Null: recording is off.
extern std::vector<LevelDrawEntry>* LevelDrawRecord;

inline void RecordLevelDraw(LevelDrawStep step, const void* object = nullptr)
{
    if (LevelDrawRecord != nullptr)
        LevelDrawRecord->push_back({step, object});
}
