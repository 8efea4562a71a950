#pragma once
// Geometry the engine makes itself rather than loads: prototype level pieces, sky shapes, the door,
// billboard and decal quads, the unit shapes of the collider display. Sizes are world units.
// Each generator returns a new mesh owned by the caller; the quad generators that take a target
// append to it and return it instead.
#include <cstdint>

class Mesh;

Mesh* GenerateBox(float width, float height, float depth, std::int32_t repeat, bool top, bool bottom,
                  float vScale, float uScaleX, float uScaleZ);
Mesh* GenerateFlatQuad(float width, float depth, float y, bool skyCell, bool half, Mesh* target = nullptr);
Mesh* GenerateFlatQuadUp(float width, float depth, float y, bool skyCell, bool half, Mesh* target = nullptr);
void ResizeFlatQuad(Mesh& mesh, float width, float depth);
Mesh* GenerateSideQuad(std::int32_t side, float width, float height, bool skyCell, bool half,
                       Mesh* target = nullptr);
Mesh* GenerateTileQuad(std::int32_t kind);
Mesh* GenerateSpriteQuad(float width, float height, bool centred);
void ResizeSpriteQuad(Mesh& mesh, float width, float height);
Mesh* GenerateLightmapQuad(float width, float depth);
Mesh* GenerateDoorMesh(float width, float height, bool atlas);
Mesh* GenerateCylinderMesh(float radius, float height);
Mesh* GenerateCubeFromFaces(float size);
Mesh* GenerateSlopeMesh(bool down, std::int32_t angle);
