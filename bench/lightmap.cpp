// Lightmap baking of a synthetic storey of rooms (walls with collision rectangles, floors,
// ceilings, lights every few cells), with one thread and with all. Counters: triangles, lit
// triangles, texels and shadow casts of one bake.
#include <benchmark/benchmark.h>
#include <omp.h>

#include "support/lightmap_scene.h"
#include "world/lightmap/lightmapper.h"

namespace {

void BM_BakeSyntheticLevel(benchmark::State& state)
{
    const int cells = static_cast<int>(state.range(0));
    const int threads = state.range(1) == 0 ? omp_get_num_procs() : static_cast<int>(state.range(1));
    SyntheticLevel level;
    BuildSyntheticLevel(level, cells, 4);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    LightmapStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& column : level.chunks)
            for (MapChunk& chunk : column)
                chunk.lightmapMesh = Mesh();
        state.ResumeTiming();
        Lightmapper lightmapper(16, level.triangles, level.scene.lights, level.scene.ambient, level.scene.collision);
        for (auto& column : level.chunks)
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
// Arguments: cells per side, threads (0: all).
BENCHMARK(BM_BakeSyntheticLevel)
    ->Args({32, 1})
    ->Args({32, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
