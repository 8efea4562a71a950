// Making the level's player (its 1024 weapon slots with their built-in states) and setting the
// slots up from 2 and from 1024 weapon definitions without state files, as every level load does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "support/demo_data.h"
#include "support/empty_game_resources.h"

namespace {

void BM_PlayerConstruct(benchmark::State& state)
{
    DemoForWholeRun();
    std::unique_ptr<GameResources> store = NewEmptyGameResources();
    gGameResources = store.get();
    for (int64_t k = 0; k < state.range(0); ++k) {
        auto info = std::make_unique<WeaponInfo>();
        info->name = "Weapon" + std::to_string(k);
        info->fireRate = 5;
        info->magazine = 8;
        store->weapons.push_back(std::move(info));
    }
    for (auto _ : state) {
        auto player = std::make_unique<Player>();
        player->SetupWeapons();
        benchmark::DoNotOptimize(player->weapons.data());
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
    gGameResources = nullptr;
}
BENCHMARK(BM_PlayerConstruct)->Arg(2)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
