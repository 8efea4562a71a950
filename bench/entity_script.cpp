// Build mode's entity script run into the demo's Courtyard, its biggest level: 100 or 1000
// "entity spawnatpos" lines of model barrels (the form build mode writes: position, turn and scale)
// made into a script and run through its "LoadEntities" as the level script calls it. The barrels
// made are taken out again between runs. The goal: 1000 lines well within 50 ms.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "definitions/models/model_info_reader.h"
#include "entities/build/entity_script.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/script_lines.h"
#include "support/test_renderer.h"
#include "world/erase_level_object.h"
#include "world/map.h"
#include "world/storey_layers.h"

namespace {

struct EntityScriptLevel {
    EntityScriptLevel() : renderer(WindowSettings{}, 1280, 720)
    {
        LoadModelInfos();  // the barrel is drawn with its model
        ready = gRenderer != nullptr && gRenderer->IsUsable() && level.BuildWhole("Courtyard.map");
        if (!ready)
            return;
        state.map = std::move(level.map);
        state.map->built = true;
        WorldState = &state;
        gScriptEngine = &engine;
    }

    TestRenderer renderer;
    DemoLevel level;
    GameState3D state{std::make_unique<CollisionWorld>()};
    ScriptEngine engine;
    bool ready = false;
};

EntityScriptLevel& Level()
{
    DemoForWholeRun();
    static auto* level = new EntityScriptLevel();  // the window and the level stay for the whole run
    return *level;
}

// `count` barrels on random floor cells of the ground storey, turned and scaled as a designer might.
std::vector<PlacedObjectRecord> Barrels(const Map& map, int count)
{
    std::vector<std::pair<int32_t, int32_t>> floor;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (CellTileKind(map, 0, x, y) == 3)
                floor.emplace_back(x, y);
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> cell(0, floor.size() - 1);
    std::uniform_real_distribution<float> within(4.0f, 60.0f);
    std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
    std::vector<PlacedObjectRecord> barrels;
    for (int i = 0; i < count && !floor.empty(); ++i) {
        const auto [x, y] = floor[cell(random)];
        barrels.push_back({"Barrel",
                           {x * 64.0f + within(random), 0.0f, -(y * 64.0f + within(random))},
                           {0, yaw(random), 0},
                           {1.25f, 1.25f, 1.25f}});
    }
    return barrels;
}

// The script's lines as the loader stores them, with the call that runs the procedure last.
Script EntityScript(const std::string& text)
{
    std::vector<std::string> lines = {"__DUMMY__"};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    lines.push_back("call LoadEntities");
    Script script = ScriptOfLines(lines);
    script.procedures.emplace("LoadEntities", 1);
    script.entryLine = static_cast<int32_t>(lines.size()) - 1;
    script.nextLine = script.entryLine;
    return script;
}

void BM_EntityScriptSpawnatpos(benchmark::State& state)
{
    EntityScriptLevel& level = Level();
    if (!level.ready) {
        state.SkipWithError("the demo level did not build");
        return;
    }
    Map& map = *level.state.map;
    const std::size_t before = map.entities.size();
    const std::string text = EntityScriptText(Barrels(map, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        level.engine.scripts["CourtyardEnt"] = EntityScript(text);
        level.engine.currentScript = "CourtyardEnt";
        // As the frame pump runs it: line after line while the keep flag stays set.
        do
            level.engine.continueRunning = false;
        while (level.engine.Run("CourtyardEnt") != 2 && level.engine.continueRunning);
        state.PauseTiming();
        const std::size_t made = map.entities.size() - before;
        for (std::size_t i = map.entities.size(); i-- > before;)
            EraseLevelObject(map, map.entities, i);
        state.ResumeTiming();
        if (made != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError(("made " + std::to_string(made) + " barrels").c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EntityScriptSpawnatpos)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
