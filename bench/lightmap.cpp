// Lightmap baking, with one thread and with all: the demo's largest level (Courtyard, read from
// loose files and built up to its storey meshes) and a larger synthetic storey of rooms (walls with
// collision rectangles, floors, ceilings, lights every few cells). Counters: triangles, lit
// triangles, texels and shadow casts of one bake.
#include <benchmark/benchmark.h>
#include <omp.h>

#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/lightmap_scene.h"
#include "world/lightmap/lightmapper.h"

namespace {

int32_t CountTriangles(const std::vector<std::vector<MapChunk>>& chunks)
{
    int32_t count = 0;
    for (const auto& column : chunks)
        for (const MapChunk& chunk : column)
            for (const auto& [texture, part] : chunk.parts)
                count += static_cast<int32_t>(part.parts.size());
    return count;
}

// Bakes the chunks once per iteration; threads 0 means every core.
void BakeRepeatedly(benchmark::State& state, std::vector<std::vector<MapChunk>>& chunks,
                    const std::vector<Light*>& lights, sf::Color ambient, const CollisionWorld& world)
{
    const int threads = state.range(0) == 0 ? omp_get_num_procs() : static_cast<int>(state.range(0));
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    const int32_t triangles = CountTriangles(chunks);
    LightmapStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& column : chunks)
            for (MapChunk& chunk : column)
                chunk.lightmapMesh = Mesh();
        state.ResumeTiming();
        Lightmapper lightmapper(16, triangles, lights, ambient, world);
        for (auto& column : chunks)
            for (MapChunk& chunk : column)
                lightmapper.AddChunk(chunk);
        stats = lightmapper.Stats();
        benchmark::DoNotOptimize(lightmapper.Image().getPixelsPtr());
    }
    omp_set_num_threads(saved);
    state.counters["threads"] = threads;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["lit triangles"] = static_cast<double>(stats.litTriangles);
    state.counters["texels"] = static_cast<double>(stats.texels);
    state.counters["casts"] = static_cast<double>(stats.casts);
}

void BM_BakeDemoCourtyard(benchmark::State& state)
{
    DemoForWholeRun();
    static DemoLevel* level = [] {
        auto* made = new DemoLevel();
        made->Build("Courtyard.map");
        return made;
    }();
    if (!level->map || !level->map->mapInfo) {
        state.SkipWithError("Courtyard.map did not build");
        return;
    }
    Map& map = *level->map;
    BakeRepeatedly(state, map.chunks, map.lights.Pointers(), map.mapInfo->ambientColor, level->world);
}
// Argument: threads (0: all).
BENCHMARK(BM_BakeDemoCourtyard)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BakeSyntheticLevel(benchmark::State& state)
{
    static SyntheticLevel* level = [] {
        auto* made = new SyntheticLevel();
        BuildSyntheticLevel(*made, 32, 4);
        return made;
    }();
    BakeRepeatedly(state, level->chunks, level->scene.lights, level->scene.ambient, level->scene.collision);
}
BENCHMARK(BM_BakeSyntheticLevel)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
