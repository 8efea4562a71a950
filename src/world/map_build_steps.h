// The level build after the storey meshes, one step each, in the order Map::Build runs them. They
// work on the chunks' part meshes, which stay in mesh space ((x, -y, -z) of the world) until the
// last step turns them into world space.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>

class Map;
class Renderer;
struct MapInfo;

// With "staticshadows" on: the lightmap over every chunk, baked from loose files (and cached in
// the working folder), or from the data pack the cached bake with the same layout. Shows the
// lightmapping picture while it works.
void BakeMapLightmap(Map& map, int32_t lightmapSize);

// One colour per part-mesh vertex: black, plus for a vertex-lit level what each of its lights
// gives the vertex (twice as much without per-pixel lighting, which would light it again).
void ColourChunkVertices(Map& map, bool perPixelLighting);

// The automap: one texel per cell of storey 0, white for a wall block, else black.
void DrawAutomap(Map& map);

// The fog and view distance a level asks for.
struct LevelView {
    sf::Color fogColour;
    int32_t fogStart = 0;
    int32_t fogEnd = 0;
    float farPlane = 10000.0f;
};
LevelView LevelViewFor(const MapInfo& level);
void ApplyLevelView(const LevelView& view, Renderer& renderer);

// A new sky mesh by the level's sky kind; a kind of 0 is chosen from the sky picture's shape and
// kept in the level's definition. farPlane sizes the flat sky.
void MakeSkyMesh(Map& map, float farPlane);

// Sends every chunk's part meshes to the GPU: each part turned into world space with its own
// position, its draw indices filled from its triangles when empty, one static 44-byte-a-vertex
// buffer of the de-indexed vertices when it has none yet (one of the level's spare buffers filled
// again where one fits; the spares left over are deleted); then one occlusion query per chunk.
// Main thread, with the GL context current.
void UploadChunkBuffers(Map& map);
