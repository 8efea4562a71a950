// Saving and loading a game on the demo's first level (Courtyard) with 200 enemies beside its own
// objects, against the plain level load that every saved-game load starts with; and a loop script
// that writes a lasting "db." variable every frame. The game states, the demo's definitions and the
// level are made once for the program run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/vars/save_database.h"
#include "courtyard_bench_level.h"
#include "entities/map_object_creators.h"
#include "frontend/menu/menu.h"
#include "support/demo_level.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "support/script_lines.h"
#include "world/load_level.h"
#include "world/map.h"
#include "world/storey_layers.h"

namespace {

constexpr int kEnemies = 200;
constexpr const char* kSlot = "Saves/Bench.save";

struct SaveStage : LevelGameStates {
    SaveStage()
    {
        std::filesystem::create_directory("Saves");
        OpenLevelStates(1280, 720);
        MenuState = &menu;
        CurrentGameState = &world;
        LoadDemoDefinitions(*store);
        const auto& levels = store->levels;
        const auto found = std::find_if(levels.begin(), levels.end(),
                                        [](const MapInfo& level) { return level.mapFile == "Courtyard.map"; });
        if (found == levels.end())
            return;
        courtyard = static_cast<int32_t>(found - levels.begin());
        menu.returnTo = &world;
        ready = StartWithCrowd();
    }
    ~SaveStage() { MenuState = nullptr; }
    using LevelGameStates::engine;
    using LevelGameStates::world;

    // The level anew with the crowd on random floor cells of its ground storey.
    bool StartWithCrowd()
    {
        LoadLevel(courtyard, false);
        if (!world.map || !world.map->built)
            return false;
        Map& map = *world.map;
        const std::vector<std::pair<int32_t, int32_t>> floor = GroundFloorCells(map);
        if (floor.empty())
            return false;
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> cell(0, floor.size() - 1);
        for (int i = 0; i < kEnemies; ++i) {
            const auto [x, y] = floor[cell(random)];
            if (!CreateEnemy(map, 1, 1000 + i, x * 64.0f + 32.0f, y * 64.0f + 32.0f))
                return false;
        }
        return true;
    }

    ScopedWorkDir dir;
    ScopedDataFolder demo{std::string(STOREY_DEMO_DATA_DIR) + "/"};
    GameStateMenu menu{std::make_unique<Menu>()};
    int32_t courtyard = -1;
    bool ready = false;
};

SaveStage& Stage()
{
    static SaveStage* stage = new SaveStage;  // never freed: the level's objects hold the world's shapes
    return *stage;
}

void BM_PlainLevelLoad(benchmark::State& state)
{
    SaveStage& stage = Stage();
    if (!stage.ready) {
        state.SkipWithError("the demo level could not be built");
        return;
    }
    for (auto _ : state) {
        LoadLevel(stage.courtyard, false);
        benchmark::DoNotOptimize(stage.world.map.get());
    }
    stage.ready = stage.StartWithCrowd();  // after the timed loop: the next benchmarks want the crowd
}
BENCHMARK(BM_PlainLevelLoad)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state)
{
    SaveStage& stage = Stage();
    if (!stage.ready) {
        state.SkipWithError("the demo level could not be built");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.menu.menu->SaveGame(kSlot));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kSlot));
    state.counters["objects"] = static_cast<double>(stage.world.map->entities.size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
    SaveStage& stage = Stage();
    if (!stage.ready || !stage.menu.menu->SaveGame(kSlot)) {
        state.SkipWithError("the demo level could not be built and saved");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.menu.menu->LoadGame(kSlot));
    state.counters["objects"] = static_cast<double>(stage.world.map->entities.size());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// Frames of the running level whose loop script counts in a variable: "map.frames" (argument 0) or
// the lasting "db.frames" (argument 1), which goes to "Saves/db.txt". A frame is the level's script
// step (the bindings, which run the loop script) and the frame's end, paced at the 60 frames a
// second of the demo's frame limit; the time is the main thread's part of it. The difference between
// the two is what the writes cost a frame.
void BM_LoopScriptCountsEachFrame(benchmark::State& state)
{
    SaveStage& stage = Stage();
    if (!stage.ready) {
        state.SkipWithError("the demo level could not be built");
        return;
    }
    constexpr std::chrono::microseconds kFrame(16667);
    const std::string counter = state.range(0) ? "db.frames" : "map.frames";
    stage.engine.scripts["Courtyard_loop"] = ScriptOfLines({"__DUMMY__", counter + "+=1"}, ScriptKind::Loop);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.engine.UpdateBindings();
        WriteChangedDatabase();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        std::this_thread::sleep_until(start + kFrame);
    }
    FlushDatabase();
    stage.engine.scripts.erase("Courtyard_loop");
}
BENCHMARK(BM_LoopScriptCountsEachFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
