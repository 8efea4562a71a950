// Loading the demo's weapons ("Weapons.dat", 2 weapons, 16 + 16 frame pictures of 128 x 96 with
// the Blaster's glow, then the same again from their state files) with one OpenMP thread and
// the way the game runs the loops (every thread, team sizes by the machine's load, parallel only
// above the work threshold). Args: threads (0 = the game's way), "texcompression" on or off.
// The picture loops alone are measured too, also with the threshold off (third argument 1), to
// show what running the demo's small pictures on every thread would cost.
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
    const bool gameWay = state.range(0) == 0;
    const int threads = gameWay ? defaultThreads : static_cast<int>(state.range(0));
    omp_set_num_threads(threads);
    omp_set_dynamic(0);
    if (gameWay)
        SizeImageLoopTeamsByLoad();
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
        LoadWeaponFrameImages(blaster, DemoForWholeRun().settings().texcompression, frames, emissive,
                              state.range(2) != 0 ? 0 : kParallelPictureWork);
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_BlasterFrameLoop)
    ->Args({1, 0, 0})
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
