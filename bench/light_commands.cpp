// The script command "light move" in a crowded level: Courtyard with 200 enemies and 64 lights, one
// whole frame (Map::Update and the drawing) with and without a loop script's "light move" before
// it. Each move raises the light-list version, so every object sorts the lights by its distance
// again; the goal of a level with 200 enemies (its drawn frame at most twice the empty one's, see
// bench_level_frame) must still hold with the move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "courtyard_bench_level.h"
#include "media/lights/light.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/add_light.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kCrowd = 200;
constexpr std::size_t kLights = 64;

// Arguments: enemies (0 or 200); 1 when a "light move" runs before every frame (there and back on
// alternate frames, so the light stays put), 0 for the frame alone.
void BM_FrameWithLightMove(benchmark::State& state)
{
    CourtyardBenchLevel& frame = SharedCourtyard();
    if (!frame.ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    frame.RemoveEnemies();
    if (state.range(0) > 0 && !frame.AddEnemies(static_cast<int>(state.range(0)), false)) {
        state.SkipWithError("no enemy could be made on the ground floor");
        return;
    }
    // The command reaches the level through the world state: the level is lent to one for the run.
    GameState3D world(std::make_unique<CollisionWorld>());
    std::swap(world.map, frame.level.map);
    WorldState = &world;
    Map& map = *world.map;
    map.built = true;
    for (int i = 0; map.lights.size() < kLights; ++i)
        AddLight(64.0f * static_cast<float>(2 + i % 16) + 32.0f, 0.0f, 64.0f * static_cast<float>(2 + i / 16) + 32.0f,
                 128.0f, 255, 255, 255, 255);
    const Light& moved = *map.lights[0];
    const auto cell = [](float v) { return std::to_string(static_cast<int>(v / 64.0f)); };
    ScriptEngine engine;
    gScriptEngine = &engine;

    const bool move = state.range(1) != 0;
    float step = 1.0f;
    const int32_t version = map.lightVersion;
    for (auto _ : state) {
        if (move) {
            engine.Execute("light", {"move", cell(moved.position.x), cell(moved.position.z), cell(moved.position.y),
                                     std::to_string(step), "0", "0"});
            step = -step;
        }
        map.Update(kFrameTime);
        DrawCourtyardFrame(map);
    }
    state.counters["lights"] = static_cast<double>(map.lights.size());
    state.counters["versions"] = static_cast<double>(map.lightVersion - version);

    gScriptEngine = nullptr;
    WorldState = nullptr;
    std::swap(world.map, frame.level.map);
    frame.RemoveEnemies();
}
BENCHMARK(BM_FrameWithLightMove)
    ->ArgNames({"enemies", "light_move"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({kCrowd, 0})
    ->Args({kCrowd, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
