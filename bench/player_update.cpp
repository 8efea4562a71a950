// One Player::Update on the demo's largest level (Courtyard, its own enemies taken out), with no
// scripted objects and with 200: the player's collision measures the distance of every scripted
// object and sorts the level's list by it each frame. The goal: 200 at most twice the empty level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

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

struct PlayerLevel {
    PlayerLevel() : renderer(WindowSettings{}, 1280, 720)
    {
        ready = gRenderer != nullptr && gRenderer->IsUsable() && level.BuildWhole("Courtyard.map");
        if (ready)
            RemoveEnemies();
    }

    // `count` scripted enemies on random floor cells of the ground storey; false when none was made.
    bool AddScripted(int count)
    {
        Map& map = *level.map;
        std::vector<std::pair<int32_t, int32_t>> floor;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (CellTileKind(map, 0, x, y) == kFloorKind)
                    floor.emplace_back(x, y);
        if (floor.empty())
            return false;
        std::mt19937 random(5);
        std::uniform_int_distribution<std::size_t> cell(0, floor.size() - 1);
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = floor[cell(random)];
            Enemy* enemy = CreateEnemy(map, kWispId, 2000 + i, x * 64.0f + 32.0f, y * 64.0f + 32.0f);
            if (enemy == nullptr)
                return false;
            enemy->hasScript = true;
        }
        return true;
    }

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

PlayerLevel* SharedLevel()
{
    static PlayerLevel* level = new PlayerLevel();  // the window and the level stay for the whole run
    return level;
}

void BM_PlayerUpdate(benchmark::State& state)
{
    PlayerLevel* shared = SharedLevel();
    if (!shared->ready) {
        state.SkipWithError("no game window or Courtyard.map did not build (run under Xvfb)");
        return;
    }
    shared->RemoveEnemies();
    if (state.range(0) > 0 && !shared->AddScripted(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no enemy could be made on the ground floor");
        return;
    }
    Map& map = *shared->level.map;
    Player& player = *map.player;
    // No key is held: the player stands at the start, so every frame is alike.
    for (auto _ : state)
        player.Update(kFrameTime);
    state.counters["scripted"] = static_cast<double>(
        std::count_if(map.entities.begin(), map.entities.end(), [](const auto& object) { return object->hasScript; }));
    shared->RemoveEnemies();
}
BENCHMARK(BM_PlayerUpdate)->ArgName("scripted")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
