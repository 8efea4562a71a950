// One frame of the demo's first level (Courtyard, its own enemies taken out) as the game runs it:
// Map::Update, Map::Draw, the post effects' hand-over, Map::DrawHUD, and glFinish so that the
// driver's work counts too; with "occlusiontest" off and on. The player stands at the level's start.
// Then the same level with 200 enemies on its ground floor: Map::Update alone and the whole drawn
// frame, each beside the level without them (the goal: the drawn frame at most twice the empty one).
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/settings/settings.h"
#include "courtyard_bench_level.h"
#include "media/renderer/renderer.h"
#include "support/demo_data.h"
#include "world/map.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kCrowd = 200;

void BM_LevelFrame(benchmark::State& state)
{
    DemoForWholeRun().settings().occlusiontest = state.range(0) != 0;
    CourtyardBenchLevel& frame = SharedCourtyard();
    if (!frame.ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    Map& map = *frame.level.map;
    for (auto _ : state) {
        map.Update(kFrameTime);
        DrawCourtyardFrame(map);
    }
    state.counters["objects"] = static_cast<double>(map.entities.size() + map.pickups.size() + map.doors.size());
}
BENCHMARK(BM_LevelFrame)->ArgName("occlusiontest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: enemies (0 or 200), whole frame (0: Map::Update alone, 1: update and drawing).
void BM_LevelWithEnemies(benchmark::State& state)
{
    DemoForWholeRun().settings().occlusiontest = true;
    CourtyardBenchLevel& frame = SharedCourtyard();
    if (!frame.ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    Map& map = *frame.level.map;
    frame.RemoveEnemies();
    if (state.range(0) > 0 && !frame.AddEnemies(static_cast<int>(state.range(0)), false)) {
        state.SkipWithError("no enemy could be made on the ground floor");
        return;
    }
    const bool draw = state.range(1) != 0;
    for (auto _ : state) {
        map.Update(kFrameTime);
        if (draw)
            DrawCourtyardFrame(map);
    }
    const auto isEnemy = [](const auto& object) { return object->kind == EntityKind::kEnemy; };
    state.counters["enemies"] = static_cast<double>(std::count_if(map.entities.begin(), map.entities.end(), isEnemy));
    state.counters["in_view"] =
        static_cast<double>(std::count_if(map.entities.begin(), map.entities.end(),
                                          [&](const auto& object) { return isEnemy(object) && object->visible; }));
    frame.RemoveEnemies();
}
BENCHMARK(BM_LevelWithEnemies)
    ->ArgNames({"enemies", "drawn"})
    ->Args({0, 0})
    ->Args({kCrowd, 0})
    ->Args({0, 1})
    ->Args({kCrowd, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
