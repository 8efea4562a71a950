// Making and deleting a level record: layers, prototype meshes, the chunk grid and the effect
// rings, at two lighting qualities (16 x 16 and 64 x 64 chunks) and two subdivision levels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench_gl_scene.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

static void BM_MakeAndDeleteLevel(benchmark::State& state)
{
    BenchGlScene scene(state);
    if (!scene.Ready())
        return;
    scene.settings.lightingquality = static_cast<int>(state.range(0));
    scene.settings.subdivision = static_cast<int>(state.range(1));
    CollisionWorld world;
    const Map::VariableTable globals{{"global.score", "10"}, {"global.name", "level"}};
    for (auto _ : state) {
        auto map = std::make_unique<Map>(world, 1, globals);
        benchmark::DoNotOptimize(map.get());
        map.reset();
    }
}
BENCHMARK(BM_MakeAndDeleteLevel)
    ->ArgNames({"lightingquality", "subdivision"})
    ->Args({3, 0})
    ->Args({3, 2})
    ->Args({5, 0})
    ->Args({5, 2})
    ->Unit(benchmark::kMicrosecond);
