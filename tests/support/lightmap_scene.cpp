/*
 * Fills a level cell by cell: open cells get a floor, a ceiling and sometimes a light, wall cells
 * get a collision block and their visible sides. IsWall alone decides the layout, so neighbouring
 * cells agree on it.
 */
#include "support/lightmap_scene.h"

namespace {

bool IsWall(int x, int z, int cells)
{
    // Cells beyond the edge count as walls, so no side is built facing out of the level.
    if (x < 0 || z < 0 || x >= cells || z >= cells)
        return true;
    // Walls run along every sixth row and column, with openings where x + z divides by 3: in row
    // 0, cells 1 and 2 are wall and cell 3 is open.
    return (x % 6 == 0 || z % 6 == 0) && (x + z) % 3 != 0;
}

}  // namespace

void BuildSyntheticLevel(SyntheticLevel& level, int cells, int32_t chunkSize)
{
    level.chunks = MakeChunkGrid(chunkSize);
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            Mesh& mesh = level.chunks[x / chunkSize][z / chunkSize].parts[nullptr];
            const float x0 = 64.0f * x, x1 = x0 + 64, z0 = 64.0f * z, z1 = z0 + 64;
            if (!IsWall(x, z, cells)) {
                AddFloor(mesh, x0, z0, x1, z1);
                AddWorldQuad(mesh, {x0, 64, z0}, {x1, 64, z0}, {x1, 64, z1}, {x0, 64, z1});  // ceiling
                // Such cells (1, 4, 7 and so on) are never on a wall line, so this test drops no
                // light.
                if (x % 3 == 1 && z % 3 == 1)
                    level.scene.AddLight({x0 + 32, 48, z0 + 32}, 256, {0.8f, 0.7f, 0.5f});
                continue;
            }
            level.scene.collision.AddRectangle(x0 + 32, 0, z0 + 32, 64, 64, 64, Collision::kGroupMapGeometry);
            // A side is built only towards an open cell; between two walls it could not be seen.
            if (!IsWall(x - 1, z, cells))
                AddWorldQuad(mesh, {x0, 0, z0}, {x0, 0, z1}, {x0, 64, z1}, {x0, 64, z0});
            if (!IsWall(x + 1, z, cells))
                AddWorldQuad(mesh, {x1, 0, z1}, {x1, 0, z0}, {x1, 64, z0}, {x1, 64, z1});
            if (!IsWall(x, z - 1, cells))
                AddWorldQuad(mesh, {x1, 0, z0}, {x0, 0, z0}, {x0, 64, z0}, {x1, 64, z0});
            if (!IsWall(x, z + 1, cells))
                AddWorldQuad(mesh, {x0, 0, z1}, {x1, 0, z1}, {x1, 64, z1}, {x0, 64, z1});
        }
    }
    level.triangles = 0;
    for (const auto& column : level.chunks)
        for (const MapChunk& chunk : column)
            for (const auto& [texture, part] : chunk.parts)
                level.triangles += static_cast<int32_t>(part.parts.size());
}
