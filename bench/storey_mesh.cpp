// Building a level's storey meshes into its render chunks: the demo's largest level (Courtyard, read
// with the demo's own textures and custom tiles) and dense synthetic 64 x 64 maps where every wall
// face is exposed, at one chunk for the whole map, 4 x 4 cells a chunk and one cell a chunk.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "core/pack/data_pack.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "definitions/store/game_resources.h"
#include "support/demo_data.h"
#include "world/collision/collision_world.h"
#include "world/level_custom_tiles.h"
#include "world/level_tile_textures.h"
#include "world/map.h"
#include "world/map_file_read.h"

namespace {

// The asset store of the whole run; its constructor's lines stay out of the figures.
GameResources& Store()
{
    static GameResources* store = [] {
        DemoForWholeRun();
        std::ostringstream quiet;
        std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
        auto* made = new GameResources();
        std::cout.rdbuf(out);
        gGameResources = made;
        LoadTextureDefinitions();
        LoadCustomTiles();
        return made;
    }();
    return *store;
}

size_t Triangles(const Map& map)
{
    size_t count = 0;
    for (const auto& column : map.chunks)
        for (const MapChunk& chunk : column)
            for (const auto& part : chunk.parts)
                count += part.second.parts.size();
    return count;
}

void BuildRepeatedly(benchmark::State& state, Map& map)
{
    for (auto _ : state) {
        state.PauseTiming();
        map.chunks = MakeChunkGrid(map.chunkSize);
        state.ResumeTiming();
        for (int32_t storey = 0; storey < map.storeyCount; ++storey)
            map.BuildStoreyMeshes(storey);
    }
    state.counters["triangles"] = static_cast<double>(Triangles(map));
    state.counters["storeys"] = static_cast<double>(map.storeyCount);
}

void BM_BuildDemoCourtyard(benchmark::State& state)
{
    DemoForWholeRun().settings().lightingquality = static_cast<int>(state.range(0));
    Store();
    CollisionWorld world;
    Map map(world, 0, {});
    MapFileContents contents;
    if (!ReadMapLayers(map, DataFolder + "Maps/Courtyard.map", contents)) {
        state.SkipWithError("Courtyard.map did not read");
        return;
    }
    LoadLevelTileTextures(contents.textureLinesUsed);
    BuildLevelCustomTileMeshes(contents.customTilesUsed);
    BuildRepeatedly(state, map);
}
BENCHMARK(BM_BuildDemoCourtyard)->ArgName("lightingquality")->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// Every storey a checkerboard of wall blocks (five faces each, six above the ground) and floor
// plates, with a thing code in every seventh floor cell.
void BM_BuildDenseMap(benchmark::State& state)
{
    DemoForWholeRun().settings().lightingquality = static_cast<int>(state.range(1));
    GameResources& store = Store();
    int32_t wallLine = -1, floorLine = -1;
    for (size_t line = 0; line < store.tileKinds.size(); ++line) {
        if (!store.tileMeshes[line])
            continue;
        if (store.tileKinds[line] == 2 && wallLine < 0)
            wallLine = static_cast<int32_t>(line);
        if (store.tileKinds[line] == 3 && floorLine < 0)
            floorLine = static_cast<int32_t>(line);
    }
    if (wallLine < 0 || floorLine < 0) {
        state.SkipWithError("the demo has no wall or no floor line");
        return;
    }
    LoadLevelTileTextures({static_cast<uint32_t>(wallLine), static_cast<uint32_t>(floorLine)});
    CollisionWorld world;
    Map map(world, 0, {});
    map.storeyCount = static_cast<int32_t>(state.range(0));
    static constexpr int32_t kThings[] = {38, 41, 52, 54, 58, 59, 13};
    for (int32_t s = 0; s < map.storeyCount; ++s)
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const bool wall = (x + y + s) % 2 == 0;
                map.tileLayers[s].Set(x, y, (wall ? wallLine : floorLine) + 1);
                if (!wall && (x * 64 + y) % 7 == 0)
                    map.thingLayers[s].Set(x, y, kThings[(x + y) % 7]);
            }
    BuildRepeatedly(state, map);
}
BENCHMARK(BM_BuildDenseMap)
    ->ArgNames({"storeys", "lightingquality"})
    ->Args({1, 0})
    ->Args({1, 3})
    ->Args({1, 5})
    ->Args({9, 0})
    ->Args({9, 3})
    ->Args({9, 5})
    ->Unit(benchmark::kMillisecond);

}  // namespace
