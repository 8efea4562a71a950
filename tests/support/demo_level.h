#pragma once
// A demo level read from its map file with the demo's own definitions and built up to its storey
// meshes: collision shapes, lights and render chunks (still in mesh space), as the lightmap bake
// finds them. Needs the demo data folder current (DemoData) and a GL context.
#include <memory>
#include <string>

#include "definitions/store/game_resources.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

// Reads the demo's definitions a level build uses (textures, enemies, decorations, weapons, levels
// and custom tiles) into the store, which must be the current one (gGameResources).
void LoadDemoDefinitions(GameResources& store);

struct DemoLevel {
    DemoLevel();
    ~DemoLevel();
    DemoLevel(const DemoLevel&) = delete;
    DemoLevel& operator=(const DemoLevel&) = delete;

    // False when the map file does not read or "Maps.dat" does not name it. The level is made over
    // `over` (a world state's own collision world, which must outlive it) or, without one, `world`.
    bool Build(const std::string& mapFile, CollisionWorld* over = nullptr);
    // The whole build as a level change makes it, with the level's sky: lightmap, lighting, fog,
    // sky and buffers too. Needs the game's renderer.
    bool BuildWhole(const std::string& mapFile);

    std::unique_ptr<GameResources> store;  // current as gGameResources while the level lives
    CollisionWorld world;
    std::unique_ptr<Map> map;
};
