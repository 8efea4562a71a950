#pragma once
// Geometry the engine makes itself rather than loads: prototype level pieces, sky shapes, the door,
// billboard and decal quads, the unit shapes of the collider display. Sizes are world units.
// Each generator returns a new mesh for the caller to own; the quad generators that take a target
// append to it instead and return it.
#include <cstdint>
#include <memory>

class Mesh;

std::unique_ptr<Mesh> GenerateBox(float width, float height, float depth, std::int32_t repeat, bool top, bool bottom,
                                  float vScale, float uScaleX, float uScaleZ);
std::unique_ptr<Mesh> GenerateFlatQuad(float width, float depth, float y, bool skyCell, bool half);
Mesh& GenerateFlatQuad(float width, float depth, float y, bool skyCell, bool half, Mesh& target);
std::unique_ptr<Mesh> GenerateFlatQuadUp(float width, float depth, float y, bool skyCell, bool half);
Mesh& GenerateFlatQuadUp(float width, float depth, float y, bool skyCell, bool half, Mesh& target);
void ResizeFlatQuad(Mesh& mesh, float width, float depth);
// A side outside 0 to 3 adds nothing.
std::unique_ptr<Mesh> GenerateSideQuad(std::int32_t side, float width, float height, bool skyCell, bool half);
Mesh& GenerateSideQuad(std::int32_t side, float width, float height, bool skyCell, bool half, Mesh& target);
std::unique_ptr<Mesh> GenerateTileQuad(std::int32_t kind);
std::unique_ptr<Mesh> GenerateSpriteQuad(float width, float height, bool centred);
void ResizeSpriteQuad(Mesh& mesh, float width, float height);
std::unique_ptr<Mesh> GenerateLightmapQuad(float width, float depth);
std::unique_ptr<Mesh> GenerateDoorMesh(float width, float height, bool atlas);
std::unique_ptr<Mesh> GenerateCylinderMesh(float radius, float height);
std::unique_ptr<Mesh> GenerateCubeFromFaces(float size);
std::unique_ptr<Mesh> GenerateSlopeMesh(bool down, std::int32_t angle);
