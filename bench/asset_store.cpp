// Building the asset store over the demo's built-in assets (what start-up pays before the
// window opens), and loading one texture with and without block compression.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "media/sound/sound_manager.h"
#include "support/demo_data.h"

namespace {

void BM_BuildStoreFromDemoData(benchmark::State& state)
{
    DemoForWholeRun();
    InitSound();
    for (auto _ : state) {
        auto store = std::make_unique<GameResources>();
        benchmark::DoNotOptimize(store.get());
    }
    CloseSound();
}
BENCHMARK(BM_BuildStoreFromDemoData)->Unit(benchmark::kMillisecond);

void BM_LoadTexture(benchmark::State& state)
{
    DemoForWholeRun().settings().texcompression = state.range(0) != 0;
    for (auto _ : state) {
        auto texture = LoadTexture(DataFolder + "HUD/Background.png");
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(BM_LoadTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
