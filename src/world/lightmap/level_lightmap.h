// The lightmap step of the level build: runs a Lightmapper over every chunk and leaves the
// level's lightmap texture on every chunk's lightmap mesh.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/lightmap/lightmapper.h"

class CollisionWorld;
class Light;
class Texture;
struct MapChunk;

struct LevelLightmapInput {
    const std::vector<Light*>& lights;
    sf::Color ambient;
    const CollisionWorld& collision;
    int32_t lightmapSize = 16;  // "lightmapsize"
    // From the data pack nothing is baked: the chunks get coordinates into the cached bake.
    bool fromPack = false;
};

// chunks: built and still in mesh space, [i][j]. lightmapTexture: the cached lightmap the caller
// loaded (LoadLightmapCache), or null; replaced (and freed) by the new bake when not from the
// pack. The loading picture is the caller's too. Returns the bake's counts.
LightmapStats BakeLevelLightmap(std::vector<std::vector<MapChunk>>& chunks, const LevelLightmapInput& input,
                                std::unique_ptr<Texture>& lightmapTexture);
