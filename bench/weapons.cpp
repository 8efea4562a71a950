// Loading the demo's weapons ("Weapons.dat", 2 weapons, 16 + 16 frame pictures of 128 x 96 with
// the Blaster's glow, then the same again from their state files) with one OpenMP thread and
// with all of them. Args: threads (0 = the runtime's default), "texcompression" on or off.
// The picture loops alone are measured too, to show the share that runs in parallel.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <string>
#include <vector>

#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "definitions/weapons/weapon_reader.h"
#include "support/demo_data.h"

namespace {

void UseThreads(benchmark::State& state)
{
    static const int defaultThreads = omp_get_max_threads();
    const int threads = state.range(0) == 0 ? defaultThreads : static_cast<int>(state.range(0));
    omp_set_num_threads(threads);
    state.counters["threads"] = threads;
    DemoForWholeRun().settings().texcompression = state.range(1) != 0;
}

void BM_LoadDemoWeapons(benchmark::State& state)
{
    UseThreads(state);
    for (auto _ : state) {
        WeaponList weapons;
        GameInfo game;
        LoadWeaponInfos(weapons, game);
        benchmark::DoNotOptimize(weapons.data());
        state.PauseTiming();
        weapons.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDemoWeapons)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);

// Decoding (and compressing) the Blaster's eight frames and glows, no textures.
void BM_BlasterFrameLoop(benchmark::State& state)
{
    UseThreads(state);
    EntityInfo blaster;
    blaster.name = "Blaster";
    for (auto _ : state) {
        WeaponImageSlots frames;
        WeaponImageSlots emissive;
        LoadWeaponFrameImages(blaster, DemoForWholeRun().settings().texcompression, frames, emissive);
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_BlasterFrameLoop)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);

} // namespace
