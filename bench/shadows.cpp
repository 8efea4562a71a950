// Shadows in a drawn frame of the demo's Courtyard (its own enemies taken out), seen from the open
// yard with boxes standing on the floor ahead: towel shadows of "shadowsnumber" - 1 casters (the
// default 4, so 3; each renders its silhouette and lays its towel every frame), and 200 blob shadows
// ("shadowsnumber" raised to 201). Each beside the same frame with "drawshadows" off.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/settings/settings.h"
#include "courtyard_bench_level.h"
#include "entities/enemy/enemy.h"
#include "entities/shadow/blob_shadow.h"
#include "entities/shadow/towel_shadow.h"
#include "media/models/model.h"
#include "media/renderer/renderer.h"
#include "support/box_model.h"
#include "support/demo_data.h"
#include "world/erase_level_object.h"
#include "world/map.h"

namespace {

constexpr int kBlobs = 200;
constexpr int kTowelSlots = 4;  // the default "shadowsnumber": the player's slot and three casters
constexpr int kAllSlots = kBlobs + 1;

struct ShadowFrame {
    ShadowFrame()
    {
        Settings& settings = DemoForWholeRun().settings();
        settings.shadowstype = 2;  // before the shared level's window, so that it has a stencil buffer
        settings.shadowsnumber = kAllSlots;
        courtyard = &SharedCourtyard();
        if (!courtyard->ready)
            return;
        AppendBoxModel(box, 12.0f, 40.0f);  // 24 wide, 40 tall
        ready = true;
    }

    // `count` boxes in rows ahead of the eye, each with the shadow `make` gives it.
    template <typename Make>
    void PlaceBoxes(int count, Make make)
    {
        RemoveBoxes();
        Map& map = *courtyard->level.map;
        for (int i = 0; i < count; ++i) {
            map.entities.push_back(std::make_unique<Enemy>(nullptr, 1.0f));
            auto& enemy = static_cast<Enemy&>(*map.entities.back());
            enemy.RemoveController("ENEMYFACEBILLBOARD");
            enemy.kind = EntityKind::kEnemy;
            enemy.model = &box;
            enemy.radius = 12.0f;
            enemy.alwaysVisible = true;
            enemy.lastViewDistance = 100.0f + static_cast<float>(i);
            // Rows of 20 across the view, from its middle outward, one behind the other along +x.
            const int across = i % 20;
            const float aside = static_cast<float>((across % 2 == 0 ? 1 : -1) * 28 * ((across + 1) / 2));
            enemy.position = {kEyeX + 96.0f + 28.0f * static_cast<float>(i / 20), 0.0f, -(kEyeZ + aside)};
            ShadowController* shadow = make(enemy);
            shadow->entityFormZ = false;
            enemy.AddController(shadow);
            enemy.shadow = shadow;
            boxes.push_back(&enemy);
        }
    }
    // As the level deletes objects, so that none stays in last frame's visible lists.
    void RemoveBoxes()
    {
        Map& map = *courtyard->level.map;
        for (std::size_t i = map.entities.size(); i-- > 0;)
            if (std::find(boxes.begin(), boxes.end(), map.entities[i].get()) != boxes.end())
                EraseLevelObject(map, map.entities, i);
        boxes.clear();
    }

    // One frame from the yard's open middle, looking along +x.
    void Draw()
    {
        gRenderer->cameraPosition = {kEyeX, 32.0f, kEyeZ};
        gRenderer->yaw = -90.0f;
        gRenderer->pitch = -20.0f;
        gRenderer->BeginFrame();
        gRenderer->PumpEvents();
        courtyard->level.map->Draw();
        gRenderer->PresentPostEffects();
        gRenderer->window->popGLStates();
        glFinish();
    }

    static constexpr float kEyeX = 8.0f * 64.0f + 32.0f;
    static constexpr float kEyeZ = 10.0f * 64.0f + 32.0f;
    CourtyardBenchLevel* courtyard = nullptr;
    Model box;
    std::vector<Entity*> boxes;
    bool ready = false;
};

ShadowFrame* SharedFrame()
{
    static ShadowFrame* frame = new ShadowFrame();  // its boxes' model stays for the whole run
    return frame;
}

// The casters are chosen in one frame and drawn from the next: two frames before the timing.
void Run(benchmark::State& state, ShadowFrame& frame)
{
    DemoForWholeRun().settings().drawshadows = state.range(0) != 0;
    frame.Draw();
    frame.Draw();
    for (auto _ : state)
        frame.Draw();
    std::size_t casters = 0;
    for (Entity* box : frame.boxes)
        casters += static_cast<const Enemy*>(box)->shadowCaster ? 1 : 0;
    state.counters["casters"] = static_cast<double>(casters);
    frame.RemoveBoxes();
}

void BM_TowelShadows(benchmark::State& state)
{
    ShadowFrame* frame = SharedFrame();
    if (!frame->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    DemoForWholeRun().settings().shadowsnumber = kTowelSlots;
    DemoForWholeRun().settings().simpleenemiesshadows = false;
    frame->PlaceBoxes(kTowelSlots - 1,
                      [&](Enemy&) { return new TowelShadowController(-48, "TOWELSHADOW", &frame->box, 3.0f); });
    Run(state, *frame);
}
BENCHMARK(BM_TowelShadows)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BlobShadows(benchmark::State& state)
{
    ShadowFrame* frame = SharedFrame();
    if (!frame->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    DemoForWholeRun().settings().shadowsnumber = kAllSlots;
    DemoForWholeRun().settings().simpleenemiesshadows = true;
    frame->PlaceBoxes(kBlobs, [](Enemy&) { return new BlobShadowController("BLOBSHADOW"); });
    Run(state, *frame);
}
BENCHMARK(BM_BlobShadows)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
