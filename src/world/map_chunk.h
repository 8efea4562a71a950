// One render chunk of the level: a column of chunkSize x chunkSize cells over all storeys whose
// static faces are gathered into one mesh per tile texture, so a chunk draws once per texture.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <map>
#include <vector>

#include "media/mesh/mesh.h"

class Light;

struct MapChunk {
    std::map<const sf::Texture*, Mesh> parts;  // one part mesh per tile texture, by address
    uint32_t occlusionQuery = 0;               // GL query name, 0 none
    uint32_t samplesPassed = 0;                // the query's last result
    Mesh lightmapMesh;                         // every triangle again, with lightmap coordinates
    sf::Vector3f centre;                       // of the bounding sphere, world
    float boundingRadius = 0.0f;
    float cameraDistanceSquared = 0.0f;  // written by each frame's chunk drawing
    float frontDepth = 0.0f;
    std::vector<Light*> nearestLights;  // bound when the chunk is drawn
    // Geometry was added to the parts (a static model merged in) since their buffers were made;
    // the upload clears it.
    bool rebuild = false;
    int32_t nearestLightsVersion = 0;   // the level's light version nearestLights was chosen for
};

// Chunk side in cells for a "lightingquality": 5 gives 1, 4 gives 2, 3 gives 4, 2 gives 8, 1 gives
// 16, 0 gives 64. A quality outside 0 to 5 counts as the nearest of them.
int32_t ChunkSizeForQuality(int32_t quality);

// n x n empty chunks with n = 64 / chunkSize, outer index along x, each with its bounding sphere.
std::vector<std::vector<MapChunk>> MakeChunkGrid(int32_t chunkSize);

// Deletes the chunks' occlusion queries and sets them to 0; the GL context must be current when
// any query was made.
void ReleaseChunkQueries(std::vector<std::vector<MapChunk>>& chunks);
