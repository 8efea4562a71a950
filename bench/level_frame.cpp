// One frame of the demo's first level (Courtyard, its own enemies taken out) as the game runs it:
// Map::Update, Map::Draw, the post effects' hand-over, Map::DrawHUD, and glFinish so that the
// driver's work counts too; with "occlusiontest" off and on. The player stands at the level's start.
// Then the same level with 200 enemies on its ground floor: Map::Update alone and the whole drawn
// frame, each beside the level without them (the goal: the drawn frame at most twice the empty one).
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "entities/map_object_creators.h"
#include "media/renderer/renderer.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/test_renderer.h"
#include "world/map.h"
#include "world/storey_layers.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int32_t kFloorKind = 3;
constexpr int32_t kWispId = 1;  // the demo's first enemy definition
constexpr int kCrowd = 200;

struct LevelFrame {
    LevelFrame() : renderer(WindowSettings{}, 1280, 720)
    {
        if (gRenderer == nullptr || !gRenderer->IsUsable() || !level.BuildWhole("Courtyard.map"))
            return;
        RemoveEnemies();
        ready = true;
    }

    // Adds `count` enemies on random floor cells of the ground storey; false when none was made.
    bool AddCrowd(int count)
    {
        Map& map = *level.map;
        std::vector<std::pair<int32_t, int32_t>> floor;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (CellTileKind(map, 0, x, y) == kFloorKind)
                    floor.emplace_back(x, y);
        if (floor.empty())
            return false;
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> cell(0, floor.size() - 1);
        std::uniform_real_distribution<float> jitter(-20.0f, 20.0f);
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = floor[cell(random)];
            Enemy* enemy = CreateEnemy(map, kWispId, 1000 + i, x * 64.0f + 32.0f + jitter(random),
                                       y * 64.0f + 32.0f + jitter(random));
            if (enemy == nullptr)
                return false;
        }
        return true;
    }

    // Takes out every enemy the level holds.
    void RemoveEnemies()
    {
        std::vector<std::unique_ptr<Entity>>& entities = level.map->entities;
        entities.erase(std::remove_if(entities.begin(), entities.end(),
                                      [](const auto& object) { return object->kind == EntityKind::kEnemy; }),
                       entities.end());
    }

    TestRenderer renderer;
    DemoLevel level;
    bool ready = false;
};

LevelFrame* SharedFrame()
{
    static LevelFrame* frame = new LevelFrame();  // the window and the level stay for the whole run
    return frame;
}

void DrawFrame(Map& map)
{
    gRenderer->BeginFrame();
    gRenderer->PumpEvents();
    map.Draw();
    gRenderer->PresentPostEffects();
    map.DrawHUD();
    gRenderer->window->popGLStates();
    glFinish();
}

void BM_LevelFrame(benchmark::State& state)
{
    DemoForWholeRun().settings().occlusiontest = state.range(0) != 0;
    LevelFrame* frame = SharedFrame();
    if (!frame->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    Map& map = *frame->level.map;
    for (auto _ : state) {
        map.Update(kFrameTime);
        DrawFrame(map);
    }
    state.counters["objects"] = static_cast<double>(map.entities.size() + map.pickups.size() + map.doors.size());
}
BENCHMARK(BM_LevelFrame)->ArgName("occlusiontest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: enemies (0 or 200), whole frame (0: Map::Update alone, 1: update and drawing).
void BM_LevelWithEnemies(benchmark::State& state)
{
    DemoForWholeRun().settings().occlusiontest = true;
    LevelFrame* frame = SharedFrame();
    if (!frame->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    Map& map = *frame->level.map;
    frame->RemoveEnemies();
    if (state.range(0) > 0 && !frame->AddCrowd(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no enemy could be made on the ground floor");
        return;
    }
    const bool draw = state.range(1) != 0;
    for (auto _ : state) {
        map.Update(kFrameTime);
        if (draw)
            DrawFrame(map);
    }
    const auto isEnemy = [](const auto& object) { return object->kind == EntityKind::kEnemy; };
    state.counters["enemies"] = static_cast<double>(std::count_if(map.entities.begin(), map.entities.end(), isEnemy));
    state.counters["in_view"] =
        static_cast<double>(std::count_if(map.entities.begin(), map.entities.end(),
                                          [&](const auto& object) { return isEnemy(object) && object->visible; }));
    frame->RemoveEnemies();
}
BENCHMARK(BM_LevelWithEnemies)
    ->ArgNames({"enemies", "drawn"})
    ->Args({0, 0})
    ->Args({kCrowd, 0})
    ->Args({0, 1})
    ->Args({kCrowd, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
