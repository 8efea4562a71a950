#include "world/prototype_meshes.h"

#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "world/door_frame_mesh.h"
#include "world/map.h"

namespace {
constexpr float kCell = 64.0f;

// A flat quad whose texture covers only the first half in u or in v.
std::unique_ptr<Mesh> HalfPlate(float width, float depth, bool halveU)
{
    auto plate = GenerateFlatQuad(width, depth, 0.0f, false, false);
    for (sf::Vector2f& uv : plate->texCoords)
        (halveU ? uv.x : uv.y) *= 0.5f;
    return plate;
}

// A closed box of the cell's width and depth: sides upright from outside and v growing downward
// to height / 64, so a low block shows the top of the texture.
std::unique_ptr<Mesh> StepBlock(float height)
{
    return GenerateBox(kCell, height, kCell, 1, true, true, -height / kCell, 1.0f, 1.0f);
}
// The triangle comes one storey up (y 64 of mesh space, the world's -64); the builder places caps
// by the height they must have, so they are brought to the origin's height.
std::unique_ptr<Mesh> DiagonalCap(bool facingUp, int degrees)
{
    auto cap = GenerateSlopeMesh(facingUp, degrees);
    cap->Translate(0.0f, -kCell, 0.0f);
    return cap;
}
}  // namespace

void MakePrototypeMeshes(Map& map, int32_t subdivision)
{
    for (int i = 0; i < 4; ++i)
        map.diagonalWallMeshes[i] = GenerateTileQuad(4 + i);
    for (int side = 0; side < 4; ++side)
        map.sideWallMeshes[side] = GenerateSideQuad(side, kCell, kCell, false, false);
    map.floorPlateMesh = GenerateFlatQuad(kCell, kCell, 0.0f, false, false);
    map.ceilingPlateMesh = GenerateFlatQuadUp(kCell, kCell, 0.0f, false, false);
    map.stepBlockMeshes = {StepBlock(16.0f), StepBlock(32.0f), StepBlock(48.0f)};
    map.thinWallMeshX = GenerateBox(16.0f, kCell, kCell, 1, false, false, 1.0f, 0.25f, 1.0f);
    map.thinWallMeshZ = GenerateBox(kCell, kCell, 16.0f, 1, false, false, 1.0f, 1.0f, 0.25f);
    for (int side = 0; side < 4; ++side)
        map.atlasSideWallMeshes[side] = GenerateSideQuad(side, kCell, kCell, true, false);
    map.atlasFloorPlateMesh = GenerateFlatQuad(kCell, kCell, 0.0f, true, false);
    map.atlasCeilingPlateMesh = GenerateFlatQuadUp(kCell, kCell, 0.0f, true, false);
    for (int side = 0; side < 4; ++side)
        map.halfSideWallMeshes[side] = GenerateSideQuad(side, kCell, kCell, false, true);
    map.halfFloorPlateMesh = GenerateFlatQuad(kCell, kCell, 0.0f, false, true);
    map.halfCeilingPlateMesh = GenerateFlatQuadUp(kCell, kCell, 0.0f, false, true);
    map.doorFrameMeshes = {MakeDoorFrameMesh(false), MakeDoorFrameMesh(true)};
    map.halfPlateMeshes = {HalfPlate(kCell, 32.0f, false), HalfPlate(32.0f, kCell, true)};
    static constexpr int kCapAngles[4] = {90, 180, 0, 270};
    for (int i = 0; i < 4; ++i) {
        map.diagonalTopMeshes[i] = DiagonalCap(true, kCapAngles[i]);
        map.diagonalBottomMeshes[i] = DiagonalCap(false, kCapAngles[i]);
    }

    if (subdivision <= 0)
        return;
    auto split = [subdivision](std::unique_ptr<Mesh>& mesh) { mesh->Subdivide(subdivision); };
    for (auto* set : {&map.diagonalWallMeshes, &map.sideWallMeshes, &map.atlasSideWallMeshes, &map.halfSideWallMeshes,
                      &map.diagonalTopMeshes, &map.diagonalBottomMeshes})
        for (auto& mesh : *set)
            split(mesh);
    for (auto* mesh : {&map.floorPlateMesh, &map.ceilingPlateMesh, &map.atlasFloorPlateMesh, &map.atlasCeilingPlateMesh,
                       &map.halfFloorPlateMesh, &map.halfCeilingPlateMesh})
        split(*mesh);
}
