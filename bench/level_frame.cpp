// One frame of the demo's first level (Courtyard, its enemies taken out) as the game runs it:
// Map::Update, Map::Draw, the post effects' hand-over, Map::DrawHUD, and glFinish so that the
// driver's work counts too; with "occlusiontest" off and on. The player stands at the level's start.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "media/renderer/renderer.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/test_renderer.h"
#include "world/map.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

struct LevelFrame {
    LevelFrame() : renderer(WindowSettings{}, 1280, 720)
    {
        if (gRenderer == nullptr || !gRenderer->IsUsable() || !level.BuildWhole("Courtyard.map"))
            return;
        std::vector<std::unique_ptr<Entity>>& entities = level.map->entities;
        entities.erase(std::remove_if(entities.begin(), entities.end(),
                                      [](const auto& object) { return object->kind == EntityKind::kEnemy; }),
                       entities.end());
        ready = true;
    }

    TestRenderer renderer;
    DemoLevel level;
    bool ready = false;
};

void BM_LevelFrame(benchmark::State& state)
{
    DemoForWholeRun().settings().occlusiontest = state.range(0) != 0;
    static LevelFrame* frame = new LevelFrame();  // the window and the level stay for the whole run
    if (!frame->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    Map& map = *frame->level.map;
    for (auto _ : state) {
        map.Update(kFrameTime);
        gRenderer->BeginFrame();
        gRenderer->PumpEvents();
        map.Draw();
        gRenderer->PresentPostEffects();
        map.DrawHUD();
        gRenderer->window->popGLStates();
        glFinish();
    }
    state.counters["objects"] = static_cast<double>(map.entities.size() + map.pickups.size() + map.doors.size());
}
BENCHMARK(BM_LevelFrame)->ArgName("occlusiontest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
