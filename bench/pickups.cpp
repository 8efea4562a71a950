// One level frame (Map::Update) with 500 pickups against one with none: the pickups' share of a
// frame. They lie one per cell across the level, the few around the player in reach but of no use
// to it (health at full), so that none is taken and every frame updates them all. Run under Xvfb
// (the level makes textures).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/pickup/pickup_kinds.h"
#include "platform/gl/gl_scope.h"
#include "states/game_state.h"
#include "support/empty_game_resources.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

void BM_PickupFrame(benchmark::State& state)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    if (!gl.Ready()) {
        state.SkipWithError("no GL context (run under Xvfb)");
        return;
    }
    Settings settings("Config.ini");
    EmptyGameResources store;
    store.Open(settings);
    store->healthLevels.resize(1);
    GameState3D world{std::make_unique<CollisionWorld>()};
    WorldState = &world;
    world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
    Map& map = *world.map;
    map.player->position = {32.5f * 64.0f, 0.0f, 32.5f * 64.0f};
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto hp = std::make_unique<Hp>(nullptr);
        hp->player = map.player.get();
        // Cell centres from the player's cell on, rows of 20 cells.
        hp->position = {(32.5f + static_cast<float>(i % 20)) * 64.0f, 0.0f,
                        -(32.5f + static_cast<float>(i / 20)) * 64.0f};
        hp->value = 10;
        map.pickups.push_back(std::move(hp));
    }
    for (auto _ : state) {
        map.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(map.pickups.data());
    }
    if (map.pickups.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("a pickup was taken");
    world.map.reset();
    WorldState = nullptr;
}
BENCHMARK(BM_PickupFrame)->ArgName("pickups")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
