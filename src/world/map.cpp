/*
 * Sets up the record of a running level and takes it apart again. The constructor binds and clears
 * the collision world, adds empty layers for the start storeys, then makes the prototype meshes,
 * the player, the chunk grid and the effect rings; the map file's contents come later, through
 * ReadMapFile and Build. Settings and script globals are read once, here, and both may be absent.
 * The destructor leaves all freeing to FreeInOrder, and GetChunk is the bounds-checked way into
 * the chunk grid.
 */
#include "world/map.h"

#include <algorithm>

#include "core/math/random_percent.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "entities/effects/effect_pools.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/prototype_meshes.h"

namespace {
const Map::VariableTable& WorldGlobals()
{
    // Static, because the function returns a reference that must outlive the call.
    static const Map::VariableTable kNone;
    return gScriptEngine ? gScriptEngine->globalVariables : kNone;
}

// What the level reads of the settings; the defaults without them.
struct LevelOptions {
    int32_t subdivision = 0;
    int32_t lightingQuality = 3;
    int32_t shadows = 4;
    int32_t particles = 100;
    int32_t decals = 100;
};

LevelOptions ReadLevelOptions()
{
    LevelOptions options;
    // Filled by position, so the settings must stand in the member order of LevelOptions; swapping
    // two of these int32_t values would still compile.
    if (gSettings)
        options = {gSettings->subdivision, gSettings->lightingquality, gSettings->shadowsnumber,
                   gSettings->particlesnumber, gSettings->decalsnumber};
    return options;
}

// A negative count from a script or the menu makes nothing rather than a huge list.
std::size_t Count(int32_t value)
{
    return static_cast<std::size_t>(std::max(value, 0));
}
}  // namespace

// The world state and its collision world must exist by now, as both are dereferenced here; only
// the script engine may be missing.
Map::Map() : Map(*WorldState->collisionWorld, WorldState->currentLevel, WorldGlobals()) {}

Map::Map(CollisionWorld& collisionWorld, int32_t level, const VariableTable& globals)
{
    const LevelOptions options = ReadLevelOptions();
    this->collisionWorld = &collisionWorld;
    collisionWorld.Clear();
    // The five lists grow together, so one storey index is valid in each of them.
    for (int32_t storey = 0; storey < kStartStoreys; ++storey) {
        tileLayers.emplace_back();
        objectLayers.emplace_back();
        objectParamLayers.emplace_back();
        thingLayers.emplace_back();
        customTileLayers.emplace_back();
    }
    MakePrototypeMeshes(*this, options.subdivision);
    MakePlayer(collisionWorld);
    // DrawAutomap takes its image size from this texture: one texel for each cell of a 64 x 64
    // storey.
    automapTexture.create(64, 64);
    mapVariables["map.index"] = FloatToText(static_cast<float>(level), 10);
    chunkSize = ChunkSizeForQuality(options.lightingQuality);
    chunks = MakeChunkGrid(chunkSize);
    shadowCasters.assign(Count(options.shadows), nullptr);
    // Points into the lights member, so FreeInOrder nulls it before clearing the lights.
    currentLights = &lights.Pointers();
    savedGlobals.insert(globals.begin(), globals.end());
    FillEffectPools();
    // Must come before FillEffectRings, which passes this texture's raw pointer to each effect it
    // makes.
    placeholderTexture = std::make_unique<Texture>();
    FillEffectRings(options.particles, options.decals);
}

void Map::MakePlayer(CollisionWorld& collisionWorld)
{
    player = std::make_unique<Player>();
    player->position = {256.0f, 0.0f, 256.0f};
    // The factor 0.0078125 is 1/128: a movement speed of 128 with a multiplier of 1 gives 1.0. The
    // result goes to the shared start values, not to this player.
    PlayerStartValues.speedFactor =
        static_cast<float>(PlayerStartValues.movementSpeed) * 0.0078125f * PlayerStartValues.speedMultiplier;
    player->radius *= worldScale;
    player->height *= worldScale;
    player->moveSpeed *= worldScale;
    player->useReach *= worldScale;
    player->jumpSpeed *= worldScale;
    // Copied after the scaling, so that the standing height and the current height start equal.
    player->standHeight = player->height;
    // Made unfiled: the level build places and files it with the player start.
    Collision::CollisionCircle* circle = collisionWorld.AddCircle(player->radius, player->height);
    circle->owner = player.get();
    circle->group = Collision::kGroupPlayer;
    player->shape = circle;
    collisionWorld.stepHeight = 18;
}

void Map::FillEffectRings(int32_t particleCount, int32_t decalCount)
{
    const Texture* texture = placeholderTexture.get();
    // Both rings get the full count: 100 particles in the settings make 200 objects.
    for (auto* ring : {&particles, &particlesSecond})
        while (ring->size() < Count(particleCount))
            ring->push_back(std::make_unique<Particle>(texture, sf::Vector3f(), 1.0f, 1.0f, 1.0f, worldScale));
    // A roll of 50 gives a last argument of about 7.5 (50 * 0.05 + 5).
    while (bloodDecals.size() < Count(decalCount))
        bloodDecals.push_back(
            std::make_unique<Blood>(texture, static_cast<float>(RandomPercent()) * 0.049999997f + 5.0f));
    while (bulletHoles.size() < Count(decalCount))
        bulletHoles.push_back(std::make_unique<BulletHole>(texture));
}

Map::~Map()
{
    FreeInOrder();
}

void Map::FreeInOrder() noexcept
{
    skyMesh.reset();
    lightmapTexture.reset();
    // Needs the chunks still in place, since the query ids are stored in them.
    ReleaseChunkQueries(chunks);
    placeholderTexture.reset();
    for (auto* set : {&diagonalWallMeshes, &sideWallMeshes, &atlasSideWallMeshes, &halfSideWallMeshes,
                      &diagonalTopMeshes, &diagonalBottomMeshes})
        for (auto& mesh : *set)
            mesh.reset();
    for (auto* mesh : {&floorPlateMesh, &ceilingPlateMesh, &thinWallMeshX, &thinWallMeshZ, &atlasFloorPlateMesh,
                       &atlasCeilingPlateMesh, &halfFloorPlateMesh, &halfCeilingPlateMesh})
        mesh->reset();
    for (auto& mesh : stepBlockMeshes)
        mesh.reset();
    for (auto& mesh : doorFrameMeshes)
        mesh.reset();
    for (auto& mesh : halfPlateMeshes)
        mesh.reset();
    entities.clear();
    pickups.clear();
    doors.clear();
    projectiles.clear();
    particles.clear();
    particlesSecond.clear();
    bloodDecals.clear();
    bulletHoles.clear();
    explosions.clear();
    // Every level change leaves the world without music; the next level's map reader loads its own.
    if (WorldState)
        WorldState->music.Release();
    titleTexture.reset();
    // Only borrowed from levelTextures, so it is dropped before the clear below destroys the
    // texture.
    skyTexture = nullptr;
    levelTextures.clear();
    currentLights = nullptr;
    lights.Clear();
    player.reset();
    hudLayer.Release();
    sequence.Clear();
}

MapChunk* Map::GetChunk(int32_t column, int32_t row)
{
    // The cast turns a negative index into a huge one (-1 becomes 4294967295), so one comparison
    // covers both ends. The row is also tested against the number of columns, which relies on a
    // square grid.
    const auto n = static_cast<uint32_t>(chunks.size());
    if (static_cast<uint32_t>(column) >= n || static_cast<uint32_t>(row) >= n)
        return nullptr;
    return &chunks[column][row];
}
