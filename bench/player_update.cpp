// One Player::Update on the demo's largest level (Courtyard, its own enemies taken out), with no
// scripted objects and with 200: the player's collision measures the distance of every scripted
// object and sorts the level's list by it each frame. The goal: 200 at most twice the empty level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

#include "courtyard_bench_level.h"
#include "entities/player/player.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The player's controllers find their level through the world state, as in the game: the shared
// level runs there for the benchmark's length.
class RunningCourtyard {
public:
    explicit RunningCourtyard(CourtyardBenchLevel& shared) : shared_(shared)
    {
        state_.map = std::move(shared_.level.map);
        WorldState = &state_;
    }
    ~RunningCourtyard()
    {
        WorldState = nullptr;
        shared_.level.map = std::move(state_.map);
    }
    RunningCourtyard(const RunningCourtyard&) = delete;
    RunningCourtyard& operator=(const RunningCourtyard&) = delete;

private:
    CourtyardBenchLevel& shared_;
    GameState3D state_{nullptr};
};

void BM_PlayerUpdate(benchmark::State& state)
{
    CourtyardBenchLevel& shared = SharedCourtyard();
    if (!shared.ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    shared.RemoveEnemies();
    if (state.range(0) > 0 && !shared.AddEnemies(static_cast<int>(state.range(0)), true)) {
        state.SkipWithError("no enemy could be made on the ground floor");
        return;
    }
    Map& map = *shared.level.map;
    Player& player = *map.player;
    {
        const RunningCourtyard running(shared);
        // No key is held: the player stands at the start, so every frame is alike.
        for (auto _ : state)
            player.Update(kFrameTime);
    }
    state.counters["scripted"] = static_cast<double>(
        std::count_if(map.entities.begin(), map.entities.end(), [](const auto& object) { return object->hasScript; }));
    shared.RemoveEnemies();
}
BENCHMARK(BM_PlayerUpdate)->ArgName("scripted")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
