#pragma once
// The demo's first level (Courtyard) built whole in a game window of 1280 x 720, its own enemies
// taken out, shared by every benchmark of a program run; with crowds of enemies to add and take out.
#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "entities/entity.h"
#include "entities/map_object_creators.h"
#include "media/renderer/renderer.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/test_renderer.h"
#include "world/erase_level_object.h"
#include "world/map.h"
#include "world/storey_layers.h"

// The floor cells (column, row) of the ground storey, where a crowd can stand.
inline std::vector<std::pair<int32_t, int32_t>> GroundFloorCells(const Map& map)
{
    constexpr int32_t kFloorKind = 3;
    std::vector<std::pair<int32_t, int32_t>> floor;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (CellTileKind(map, 0, x, y) == kFloorKind)
                floor.emplace_back(x, y);
    return floor;
}

struct CourtyardBenchLevel {
    CourtyardBenchLevel() : renderer(WindowSettings{}, 1280, 720)
    {
        ready = gRenderer != nullptr && gRenderer->IsUsable() && level.BuildWhole("Courtyard.map");
        if (ready)
            RemoveEnemies();
    }

    // `count` enemies of the demo's first definition on random floor cells of the ground storey,
    // each with a script when `scripted`; false when one could not be made.
    bool AddEnemies(int count, bool scripted)
    {
        constexpr int32_t kWispId = 1;
        Map& map = *level.map;
        const std::vector<std::pair<int32_t, int32_t>> floor = GroundFloorCells(map);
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
            enemy->hasScript = scripted;
        }
        return true;
    }

    // As the level deletes objects: each also leaves last frame's visible lists, which the next
    // frame's drawing reads first.
    void RemoveEnemies()
    {
        Map& map = *level.map;
        for (std::size_t i = map.entities.size(); i-- > 0;)
            if (map.entities[i]->kind == EntityKind::kEnemy)
                EraseLevelObject(map, map.entities, i);
    }

    TestRenderer renderer;
    DemoLevel level;
    bool ready = false;
};

// One drawn frame as the game draws it: Map::Draw, the post effects' hand-over, Map::DrawHUD, and
// glFinish so that the driver's work counts too.
inline void DrawCourtyardFrame(Map& map)
{
    gRenderer->BeginFrame();
    gRenderer->PumpEvents();
    map.Draw();
    gRenderer->PresentPostEffects();
    map.DrawHUD();
    gRenderer->window->popGLStates();
    glFinish();
}

// The level of the whole program run, built on first use with the demo data folder current.
inline CourtyardBenchLevel& SharedCourtyard()
{
    DemoForWholeRun();
    static auto* level = new CourtyardBenchLevel();  // the window and the level stay for the whole run
    return *level;
}
