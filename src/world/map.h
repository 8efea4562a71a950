// The loaded level: one record that owns everything a level consists of while it runs. The world
// state holds at most one; every other part of the game reaches the running level through it.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vars/stamped_table.h"
#include "entities/door/door.h"
#include "entities/effects/blood.h"
#include "entities/effects/bullet_hole.h"
#include "entities/projectile/explosion.h"
#include "entities/projectile/projectile.h"
#include "entities/effects/particle.h"
#include "entities/decoration/decoration.h"  // the level's lists hold enemies and decorations
#include "entities/enemy/enemy.h"
#include "entities/pickup/pickup.h"
#include "entities/player/player.h"
#include "media/mesh/mesh.h"
#include "media/mesh/vertex_buffer_stock.h"
#include "media/texture/texture.h"
#include "script/sequence.h"
#include "world/level_object_record.h"
#include "world/light_list.h"
#include "world/map_chunk.h"
#include "world/map_layer.h"
#include "world/map_trigger.h"
#include "world/script_hud_layer.h"

namespace sf {
class Font;
}
class CollisionWorld;
class ShadowController;
struct MapInfo;
struct SightTiles;
struct ViewCamera;

// A floor cell that hurts the player standing in it below the height.
struct HurtCell {
    int32_t column = 0;
    int32_t row = 0;
    int32_t height = 0;
};

class Map {
public:
    using VariableTable = ::VariableTable;

    static constexpr int32_t kStartStoreys = 9;

    // A new level in the world state: its collision world, its current level number and the
    // script engine's global variables.
    Map();
    // Clears the collision world and makes the player's circle in it; the globals are kept for a
    // restart. Reads the settings; makes textures, so a GL context must be at hand.
    Map(CollisionWorld& collisionWorld, int32_t level, const VariableTable& globals);
    // Frees in a fixed order and releases the world state's music.
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Chunk [column][row]; null outside the chunk grid.
    MapChunk* GetChunk(int32_t column, int32_t row);

    // One frame of the level: sounds, sequence, scripts, triggers, objects, camera and timers.
    void Update(float dt);
    // One frame of the level under the renderer's camera and frame state: sky, geometry, doors,
    // shadows, models, see-through objects, decals, particles, the collision display and the
    // first-person view. Returns with the frame state but the depth range, left at 0.051 to 1.
    void Draw();
    // The shadows of this frame's casters of one kind (1 blob, 2 flat, 3 towel), the player's only
    // when forPlayer, the others' only when not.
    void DrawShadows(int32_t kind, bool forPlayer);
    // The heads-up display over the finished picture, in the game window.
    void DrawHUD();
    // Prepares the level just made for the map file at path (sounds, scripts, per-level assets,
    // sky, names) and begins it: with its scene script or title picture in the visual-novel
    // state when startScripts allows, else by reading the map file at once.
    void Load(bool startScripts, const std::string& path);
    // Records what the player carries into that level and asks the world state for it at its next
    // late update. Past the last level the game ends: the world state deletes this level at once
    // and the menu opens.
    void GoToLevel(int32_t level);
    // A timed status message; the same text again only restarts its time. It is wrapped to 0.8 of
    // the window's width at the HUD text's size, in the HUD font unless another is given.
    void ShowMessage(const sf::String& text, float seconds);
    void ShowMessage(const sf::String& text, float seconds, const sf::Font* wrapFont);
    // Moves every chunk part's vertex buffer into `stock`, for the next level's build.
    void HandOverChunkBuffers(VertexBufferStock& stock);
    // Makes the level from the layers: collision shapes, objects, lights and triggers in its
    // collision world, the chunk meshes with their lighting and GL buffers, the automap, the fog
    // and the sky. Main thread, with the GL context current.
    void Build();
    // Reads the world state's map file into the layers, builds the level and makes it the running
    // one: the world state current, its music loaded when it has none, the scenes' deferred world
    // commands run; finishScene also resets the visual-novel state and resumes the world music.
    // Once loaded, later calls do nothing. Main thread, with the game window made.
    void ReadMapFile(bool finishScene);
    // Adds the static faces of one storey to the chunks, in mesh space; run once per storey in order.
    void BuildStoreyMeshes(int32_t storey);
    // The chunk indices (along x, along z) of a world point.
    sf::Vector2i WorldToLightmapCell(int32_t x, int32_t z) const;
    // Binds the object's lights to GL lights 3 to 7: the first five of its six nearest, chosen again
    // only when lightVersion has changed. A null object logs and ends the process.
    void UpdateLightsToEntity(Entity* entity);

    // Near enough to the camera to be drawn: within the far plane plus twice its radius (a quarter
    // more for enemies and decorations). Stores the distance it measures in viewDistance.
    bool IsInViewRange(Entity* entity);
    bool IsInViewRange(Entity& entity, const ViewCamera& camera);
    // The frame's visibility pass: fills visibleSprites and visibleModels and sets each object's
    // visible flag and view depth. Sight tests run only while visibilityTimer is 0 or below.
    void FindVisibleObjects();
    void FindVisibleObjects(const ViewCamera& camera);
    void FindVisibleObjects(const ViewCamera& camera, const SightTiles& tiles);
    // One any-samples-passed query per chunk with parts, over the whole grid, against the frame's
    // depth; the chunk drawing reads the results once they are there, never waiting for them.
    void RunOcclusionQueries();
    // The level geometry within reach of the camera, nearest chunk first: the opaque pass draws
    // every part (and the lightmap over it), the second pass only the parts of no tile texture.
    void DrawChunks(float cameraX, float cameraZ, bool opaquePass);
    void DrawChunks(const ViewCamera& camera, float cameraX, float cameraZ, bool opaquePass);

    // Objects. The player is the level's first object.
    std::unique_ptr<Player> player;
    std::vector<std::unique_ptr<Entity>> entities;  // enemies, decorations and other acting objects
    std::vector<std::unique_ptr<Explosion>> explosions;
    std::vector<std::unique_ptr<Pickup>> pickups;
    std::vector<Entity*> visibleSprites;  // per frame: visible objects without a model
    std::vector<Entity*> visibleModels;   // per frame: visible objects with a model
    std::vector<std::unique_ptr<Door>> doors;
    std::vector<std::unique_ptr<Projectile>> projectiles;

    // Effect rings, reused in ring order: "particlesnumber" particles each, "decalsnumber" decals each.
    std::vector<std::unique_ptr<Particle>> particles;
    std::vector<std::unique_ptr<Particle>> particlesSecond;
    std::vector<std::unique_ptr<Blood>> bloodDecals;
    std::vector<std::unique_ptr<BulletHole>> bulletHoles;

    // What this level lost, in order, each object by place and map code: killed enemies, broken
    // decorations and objects a script deleted (code -10 - map code); taken pickups. A record of the
    // running level only, which a saved game leaves out: it holds the objects still there, and its
    // load replaces the rebuilt level's own by them, so what is missing stays missing without it.
    std::vector<LevelObjectRecord> destroyedObjects;
    std::vector<LevelObjectRecord> takenPickups;
    // Decorations merged into the chunks and deleted by a script: the map file makes them again, so
    // a saved game names them for its load to delete.
    std::vector<MapPlacement> deletedMergedDecorations;
    std::vector<MapTrigger> firedCellTriggers;  // in firing order; saved with the game
    int32_t firedTriggerIndex = -1;             // in cellTriggers, fired since the last update; -1 none

    ScriptHudLayer hudLayer;  // where the script heads-up elements are cut by their masks
    std::unordered_map<std::string, std::unique_ptr<Texture>> levelTextures;  // by relative path
    std::unique_ptr<Mesh> skyMesh;

    // Prototype pieces that the storey mesh builder copies into the chunks. They are made in mesh
    // space, (x, -y, -z) of the world; sides 0 to 3 face -x, +x, -z, +z of the world.
    std::array<std::unique_ptr<Mesh>, 4> diagonalWallMeshes;
    std::array<std::unique_ptr<Mesh>, 4> sideWallMeshes;
    std::unique_ptr<Mesh> floorPlateMesh;
    std::unique_ptr<Mesh> ceilingPlateMesh;
    std::array<std::unique_ptr<Mesh>, 3> stepBlockMeshes;      // 16, 32 and 48 high
    std::unique_ptr<Mesh> thinWallMeshX;                       // 16 thick in x
    std::unique_ptr<Mesh> thinWallMeshZ;                       // 16 thick in z
    std::array<std::unique_ptr<Mesh>, 4> atlasSideWallMeshes;  // textures wider than tall: a 4 x 3 cross
    std::unique_ptr<Mesh> atlasFloorPlateMesh;
    std::unique_ptr<Mesh> atlasCeilingPlateMesh;
    std::array<std::unique_ptr<Mesh>, 4> halfSideWallMeshes;  // textures taller than wide
    std::unique_ptr<Mesh> halfFloorPlateMesh;
    std::unique_ptr<Mesh> halfCeilingPlateMesh;
    std::array<std::unique_ptr<Mesh>, 2> doorFrameMeshes;    // posts along x, posts along z
    std::array<std::unique_ptr<Mesh>, 2> halfPlateMeshes;    // 64 x 32, 32 x 64
    std::array<std::unique_ptr<Mesh>, 4> diagonalTopMeshes;  // the caps of diagonal walls
    std::array<std::unique_ptr<Mesh>, 4> diagonalBottomMeshes;

    // The five map-file layers, one grid per storey.
    int32_t storeyCount = kStartStoreys;
    std::vector<MapLayer> tileLayers;         // tile ids
    std::vector<MapLayer> objectLayers;       // object codes
    std::vector<MapLayer> objectParamLayers;  // object parameters
    std::vector<MapLayer> thingLayers;        // thing codes and custom-tile numbers
    std::vector<MapLayer> customTileLayers;   // custom-tile flags

    int32_t pendingLevel = -1;        // loaded at the world state's next late update; -1 none, -2 to the menu
    std::vector<sf::Vector3f> exits;  // world points; touching or using one goes to the next level
    std::unique_ptr<Texture> titleTexture;
    Texture* skyTexture = nullptr;  // owned through levelTextures
    std::string skyTexturePath;     // data folder + "Skyboxes/" + the sky name
    std::unique_ptr<Texture> lightmapTexture;
    std::unique_ptr<Texture> placeholderTexture;  // what the effect rings are made with
    float inputBlockTimer = 0.0f;                 // seconds; while above 0 no attacks, triggers, use or scripts
    bool sequenceBlocksInput = false;
    bool playerRetro = false;  // the script command "player": saved with the game
    bool playerTurn = false;
    bool playerSteps = true;
    sf::String statusText;  // drawn by the heads-up display
    sf::String lastStatusText;
    float statusTime = 0.0f;  // seconds left for statusText
    std::string fileName;     // the map file's name
    bool automapVisible = false;
    Texture automapTexture;                 // one texel per cell of storey 0
    std::vector<MapTrigger> cellTriggers;   // (column, storey, row, index)
    std::vector<MapTrigger> pointTriggers;  // world points
    std::vector<HurtCell> hurtCells;
    float visibilityTimer = 0.0f;  // sight tests run only when it is 0 or below
    VariableTable mapVariables;    // the "map." script variables
    LightList lights;
    std::vector<Light*>* currentLights = nullptr;  // the list the light binding uses
    float worldScale = 1.0f;                       // fixed size factor of the player and the effects
    MapInfo* mapInfo = nullptr;                    // the level's definition, not owned
    float foregroundFrame = 0.0f;                  // animation phase of the heads-up foreground
    Sequence sequence;
    bool loaded = false;                              // the map file has been read
    bool built = false;                               // the level is built; world script commands wait until then
    std::map<std::string, std::string> savedGlobals;  // restored into the globals on a restart
    int32_t chunkSize = 4;                            // chunk side in cells
    int32_t lightVersion = 1;                         // raised when a script changes the lights
    bool aiAtLoad = true;                             // the settings' AI switch when the level started loading
    std::vector<std::vector<MapChunk>> chunks;        // [along x][along z]
    // The level before this one leaves its chunk buffers here for this one's build to fill again;
    // the build deletes those it did not use.
    VertexBufferStock spareChunkBuffers;
    std::vector<ShadowController*> shadowCasters;     // chosen by the drawing, not owned
    CollisionWorld* collisionWorld = nullptr;         // the world the level was made over, not owned

private:
    // The storey mesh builder's steps. A wall face is numbered as the direction it looks: 0 up,
    // 1 down, 2 to -x, 3 to +x, 4 to -z, 5 to +z.
    void AddMeshToChunk(int32_t x, int32_t y, const Mesh& prototype, sf::Vector3f position, const sf::Texture* texture);
    void AddWallBlock(int32_t x, int32_t y, int32_t storey, Mesh& definition);
    bool IsFaceExposed(int32_t x, int32_t y, int32_t storey, int32_t direction) const;
    void AddWallFace(int32_t x, int32_t y, int32_t storey, sf::Vector3f offset, const Mesh& definition, int32_t face);
    bool AddThingGeometry(int32_t x, int32_t y, int32_t storey, const Mesh& definition, int32_t code);
    void AddNeighbourFloor(int32_t x, int32_t y, int32_t storey, bool splitAlongX, bool splitAlongZ);
    void CopyTileMapsToParts();
    void DrawChunk(MapChunk& chunk, bool opaquePass);
    void ChooseChunkLights(MapChunk& chunk);

    void MakePlayer(CollisionWorld& collisionWorld);
    void FillEffectRings(int32_t particleCount, int32_t decalCount);
    void FreeInOrder() noexcept;
};
